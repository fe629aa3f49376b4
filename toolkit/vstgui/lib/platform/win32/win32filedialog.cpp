// File dialogs on the common item dialog (IFileOpenDialog, IFileSaveDialog), run modally over the
// editor's window. The dialog runs the thread's message loop while it is open, so the host keeps
// painting and answering; there is no separate watched form (startFileDialog gives none).
#include "../platformfiledialog.h"
#include "win32frame.h"
#include "win32strings.h"

#include <shobjidl.h>
#include <windows.h>
#include <wrl/client.h>

namespace VSTGUI {
namespace Platform {

using Microsoft::WRL::ComPtr;

namespace {
std::string pathOf (IShellItem* item)
{
	PWSTR path = nullptr;
	if (!item || FAILED (item->GetDisplayName (SIGDN_FILESYSPATH, &path)) || !path)
		return {};
	std::string out = Win32::narrow (path);
	CoTaskMemFree (path);
	return out;
}
}  // namespace

bool runFileDialog (const FileDialogRequest& request, std::vector<std::string>& selected)
{
	selected.clear ();
	const HRESULT com = CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
	bool ok = false;
	{
		const bool saving = request.kind == FileDialogRequest::Kind::kSaveFile;
		ComPtr<IFileDialog> dialog;
		if (SUCCEEDED (CoCreateInstance (saving ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
		                                 CLSCTX_INPROC_SERVER, IID_PPV_ARGS (dialog.GetAddressOf ()))))
		{
			FILEOPENDIALOGOPTIONS options = 0;
			dialog->GetOptions (&options);
			options |= FOS_FORCEFILESYSTEM;
			if (request.kind == FileDialogRequest::Kind::kFolder)
				options |= FOS_PICKFOLDERS;
			if (request.allowMultiple && request.kind == FileDialogRequest::Kind::kOpenFile)
				options |= FOS_ALLOWMULTISELECT;
			if (saving)
				options |= FOS_OVERWRITEPROMPT;
			dialog->SetOptions (options);
			if (!request.title.empty ())
				dialog->SetTitle (Win32::widen (request.title).c_str ());
			// The filters' texts must outlive SetFileTypes' use of them.
			std::vector<std::wstring> texts;
			for (const auto& filter : request.filters)
			{
				texts.push_back (Win32::widen (filter.description));
				texts.push_back (L"*." + Win32::widen (filter.extension));
			}
			std::vector<COMDLG_FILTERSPEC> fileTypes;
			for (size_t i = 0; i + 1 < texts.size (); i += 2)
				fileTypes.push_back ({texts[i].c_str (), texts[i + 1].c_str ()});
			if (request.kind != FileDialogRequest::Kind::kFolder && !fileTypes.empty ())
			{
				dialog->SetFileTypes (static_cast<UINT> (fileTypes.size ()), fileTypes.data ());
				dialog->SetFileTypeIndex (1);
				dialog->SetDefaultExtension (Win32::widen (request.filters.front ().extension).c_str ());
			}
			if (!request.defaultSaveName.empty ())
				dialog->SetFileName (Win32::widen (request.defaultSaveName).c_str ());
			if (!request.initialDirectory.empty ())
			{
				ComPtr<IShellItem> folder;
				if (SUCCEEDED (SHCreateItemFromParsingName (Win32::widen (request.initialDirectory).c_str (), nullptr,
				                                            IID_PPV_ARGS (folder.GetAddressOf ()))))
					dialog->SetFolder (folder.Get ());
			}
			HWND owner = nullptr;
			if (auto* frame = dynamic_cast<Win32::Win32Frame*> (request.owner))
				owner = frame->window ();
			if (SUCCEEDED (dialog->Show (owner)))  // a cancel is an error result: nothing selected
			{
				ComPtr<IFileOpenDialog> open;
				ComPtr<IShellItemArray> items;
				DWORD count = 0;
				if (!saving && SUCCEEDED (dialog.As (&open)) && SUCCEEDED (open->GetResults (items.GetAddressOf ())) &&
				    SUCCEEDED (items->GetCount (&count)))
				{
					for (DWORD i = 0; i < count; ++i)
					{
						ComPtr<IShellItem> item;
						if (SUCCEEDED (items->GetItemAt (i, item.GetAddressOf ())))
						{
							std::string path = pathOf (item.Get ());
							if (!path.empty ())
								selected.push_back (path);
						}
					}
				}
				else
				{
					ComPtr<IShellItem> item;
					if (SUCCEEDED (dialog->GetResult (item.GetAddressOf ())))
					{
						std::string path = pathOf (item.Get ());
						if (!path.empty ())
							selected.push_back (path);
					}
				}
				ok = !selected.empty ();
			}
		}
	}
	if (SUCCEEDED (com))
		CoUninitialize ();
	return ok;
}

// The common item dialog runs its own message loop on the UI thread while it is open (the host
// goes on drawing), so it is shown modally: CNewFileSelector falls back to runFileDialog.
std::unique_ptr<IFileDialogSession> startFileDialog (const FileDialogRequest&, FileDialogDone) { return nullptr; }

}  // namespace Platform
}  // namespace VSTGUI
