// Keeps the system's drawing libraries loaded for the rest of the process.
#pragma once

namespace k39 {

// The drawing libraries the editor links (cairo and the pixel, font and image libraries under
// it) set up process-wide data in their load-time constructors and font caches. When a host
// unloads the module they would be unloaded with it and that data stranded, and loading the
// module again would set it all up anew. Called once when the module is entered; harmless to
// call again, and on systems without them.
void keepDrawingLibrariesLoaded ();

}  // namespace k39
