// Drawing part for builds without one: nothing can be drawn or loaded, views still lay out.
#include "platform/igraphicsdevice.h"

namespace VSTGUI {
namespace Platform {

std::unique_ptr<IOffscreenImage> createOffscreenImage (int, int) { return nullptr; }

std::unique_ptr<IPlatformBitmap> createBitmap (int, int) { return nullptr; }

std::unique_ptr<IPlatformBitmap> loadBitmap (const std::string&) { return nullptr; }

}  // namespace Platform
}  // namespace VSTGUI
