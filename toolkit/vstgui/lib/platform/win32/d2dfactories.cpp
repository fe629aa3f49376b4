#include "d2dfactories.h"

#include <objbase.h>
#include <wrl/client.h>

#include <mutex>

namespace VSTGUI {
namespace Platform {
namespace Win32 {

using Microsoft::WRL::ComPtr;

namespace {
// COM for WIC: the host's UI thread normally has it already; a thread without it gets an
// apartment of its own, which stays for the thread's life.
bool ensureCom ()
{
	static thread_local bool ready = [] {
		const HRESULT hr = CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED);
		return SUCCEEDED (hr) || hr == RPC_E_CHANGED_MODE;
	}();
	return ready;
}

// Each factory is made once; one that the system cannot make is not asked for again until the
// factories are released.
template <typename Factory>
struct CachedFactory
{
	ComPtr<Factory> factory;
	bool tried = false;

	template <typename Make>
	Factory* get (Make make)
	{
		if (!tried)
		{
			tried = true;
			make (factory);
		}
		return factory.Get ();
	}
	void release ()
	{
		factory.Reset ();
		tried = false;
	}
};

struct Factories
{
	std::mutex mutex;
	CachedFactory<ID2D1Factory> d2d;
	CachedFactory<IDWriteFactory> dwrite;
	CachedFactory<IWICImagingFactory> wic;
};

Factories& factories ()
{
	static Factories instance;
	return instance;
}
}  // namespace

ID2D1Factory* d2dFactory ()
{
	Factories& f = factories ();
	std::lock_guard<std::mutex> lock (f.mutex);
	return f.d2d.get ([] (ComPtr<ID2D1Factory>& made) {
		D2D1CreateFactory (D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
		                   reinterpret_cast<void**> (made.GetAddressOf ()));
	});
}

IDWriteFactory* dwriteFactory ()
{
	Factories& f = factories ();
	std::lock_guard<std::mutex> lock (f.mutex);
	return f.dwrite.get ([] (ComPtr<IDWriteFactory>& made) {
		DWriteCreateFactory (DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
		                     reinterpret_cast<IUnknown**> (made.GetAddressOf ()));
	});
}

IWICImagingFactory* wicFactory ()
{
	if (!ensureCom ())
		return nullptr;
	Factories& f = factories ();
	std::lock_guard<std::mutex> lock (f.mutex);
	return f.wic.get ([] (ComPtr<IWICImagingFactory>& made) {
		CoCreateInstance (CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS (made.GetAddressOf ()));
	});
}

void releaseFactories ()
{
	Factories& f = factories ();
	std::lock_guard<std::mutex> lock (f.mutex);
	f.d2d.release ();
	f.dwrite.release ();
	f.wic.release ();
}

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
