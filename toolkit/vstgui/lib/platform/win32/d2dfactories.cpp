#include "d2dfactories.h"

#include <objbase.h>
#include <wrl/client.h>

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
}  // namespace

ID2D1Factory* d2dFactory ()
{
	static ComPtr<ID2D1Factory> factory = [] {
		ComPtr<ID2D1Factory> f;
		D2D1CreateFactory (D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
		                   reinterpret_cast<void**> (f.GetAddressOf ()));
		return f;
	}();
	return factory.Get ();
}

IDWriteFactory* dwriteFactory ()
{
	static ComPtr<IDWriteFactory> factory = [] {
		ComPtr<IDWriteFactory> f;
		DWriteCreateFactory (DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
		                     reinterpret_cast<IUnknown**> (f.GetAddressOf ()));
		return f;
	}();
	return factory.Get ();
}

IWICImagingFactory* wicFactory ()
{
	if (!ensureCom ())
		return nullptr;
	static ComPtr<IWICImagingFactory> factory = [] {
		ComPtr<IWICImagingFactory> f;
		CoCreateInstance (CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS (f.GetAddressOf ()));
		return f;
	}();
	return factory.Get ();
}

}  // namespace Win32
}  // namespace Platform
}  // namespace VSTGUI
