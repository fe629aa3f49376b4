#pragma once
// Basic types of the toolkit: reference counting, shared pointers, strings and message results.
#include <cstdint>
#include <string>
#include <utility>

namespace VSTGUI {

using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using CCoord = double;
using UTF8StringPtr = const char*;
using IdStringPtr = const char*;

enum CMessageResult
{
	kMessageUnknown = 0,
	kMessageNotified = 1
};

//------------------------------------------------------------------------
// Reference counted object: starts with one reference owned by its creator.
class IReference
{
public:
	virtual ~IReference () = default;
	virtual void remember () = 0;
	virtual void forget () = 0;
	virtual int32_t getNbReference () const = 0;
};

template <typename T>
class ReferenceCounted : public IReference
{
public:
	ReferenceCounted () = default;
	ReferenceCounted (const ReferenceCounted&)
	    : nbReference (1)
	{}
	ReferenceCounted& operator= (const ReferenceCounted&) { return *this; }
	void remember () override { ++nbReference; }
	void forget () override
	{
		if (--nbReference == 0)
		{
			beforeDelete ();
			delete this;
		}
	}
	int32_t getNbReference () const override { return static_cast<int32_t> (nbReference); }
	// Called once before the object is deleted, while its dynamic type is still whole.
	virtual void beforeDelete () {}

private:
	T nbReference{1};
};
using NonAtomicReferenceCounted = ReferenceCounted<int32_t>;

class CBaseObject : public NonAtomicReferenceCounted
{
public:
	CBaseObject () = default;
	~CBaseObject () override = default;
	CBaseObject (const CBaseObject&) = default;
	CBaseObject& operator= (const CBaseObject&) = default;
	virtual CMessageResult notify (CBaseObject* /*sender*/, IdStringPtr /*message*/) { return kMessageUnknown; }
};

//------------------------------------------------------------------------
template <class I>
class SharedPointer
{
public:
	SharedPointer () noexcept = default;
	SharedPointer (std::nullptr_t) noexcept {}
	SharedPointer (I* p, bool remember = true) noexcept
	    : ptr (p)
	{
		if (ptr && remember)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& o) noexcept
	    : ptr (o.ptr)
	{
		if (ptr)
			ptr->remember ();
	}
	SharedPointer (SharedPointer&& o) noexcept
	    : ptr (o.ptr)
	{
		o.ptr = nullptr;
	}
	template <class T>
	SharedPointer (const SharedPointer<T>& o) noexcept
	    : ptr (o.get ())
	{
		if (ptr)
			ptr->remember ();
	}
	~SharedPointer () noexcept
	{
		if (ptr)
			ptr->forget ();
	}
	SharedPointer& operator= (I* p) noexcept
	{
		if (p != ptr)
		{
			if (ptr)
				ptr->forget ();
			ptr = p;
			if (ptr)
				ptr->remember ();
		}
		return *this;
	}
	SharedPointer& operator= (const SharedPointer& o) noexcept { return *this = o.ptr; }
	SharedPointer& operator= (SharedPointer&& o) noexcept
	{
		if (this != &o)
		{
			if (ptr)
				ptr->forget ();
			ptr = o.ptr;
			o.ptr = nullptr;
		}
		return *this;
	}
	SharedPointer& operator= (std::nullptr_t) noexcept { return *this = static_cast<I*> (nullptr); }
	I* get () const noexcept { return ptr; }
	I* operator->() const noexcept { return ptr; }
	I& operator* () const noexcept { return *ptr; }
	operator I* () const noexcept { return ptr; }
	explicit operator bool () const noexcept { return ptr != nullptr; }
	template <class T>
	T* cast () const
	{
		return dynamic_cast<T*> (ptr);
	}

private:
	I* ptr{nullptr};
};

// Takes over the creator's reference.
template <class I>
inline SharedPointer<I> owned (I* p) noexcept
{
	return SharedPointer<I> (p, false);
}
// Adds a reference.
template <class I>
inline SharedPointer<I> shared (I* p) noexcept
{
	return SharedPointer<I> (p, true);
}
template <class I, typename... Args>
inline SharedPointer<I> makeOwned (Args&&... args)
{
	return SharedPointer<I> (new I (std::forward<Args> (args)...), false);
}

//------------------------------------------------------------------------
// UTF-8 text as the controls exchange it.
class UTF8String
{
public:
	UTF8String () = default;
	UTF8String (const char* s)
	    : str (s ? s : "")
	{}
	UTF8String (std::string s)
	    : str (std::move (s))
	{}
	const char* data () const noexcept { return str.c_str (); }
	operator const char* () const noexcept { return str.c_str (); }
	const std::string& getString () const noexcept { return str; }
	size_t length () const noexcept { return str.size (); }
	bool empty () const noexcept { return str.empty (); }
	bool operator== (const UTF8String& o) const noexcept { return str == o.str; }
	bool operator!= (const UTF8String& o) const noexcept { return str != o.str; }
	bool operator== (const char* o) const noexcept { return str == (o ? o : ""); }
	bool operator!= (const char* o) const noexcept { return !(*this == o); }

private:
	std::string str;
};

// Folder that bitmaps and UI description files are looked up in by name (the bundle's
// Contents/Resources). Set by the plug-in module when it is loaded.
void setResourceFolder (const std::string& path);
const std::string& getResourceFolder ();
// Sets the resource folder from the location of the module (shared library) that holds the given
// address: <bundle>/Contents/<architecture>/<module file> gives <bundle>/Contents/Resources.
// Returns false if the module cannot be located.
bool setResourceFolderFromModuleAddress (const void* addressInModule);

}  // namespace VSTGUI
