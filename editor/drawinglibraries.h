// Keeps the system's drawing libraries loaded for the rest of the process, and lets go of what
// the editor toolkit keeps with them when the module is left.
#pragma once

namespace k39 {

// The drawing libraries the editor links (cairo and the pixel, font and image libraries under
// it) set up process-wide data in their load-time constructors and font caches. When a host
// unloads the module they would be unloaded with it and that data stranded, and loading the
// module again would set it all up anew. Called once when the module is entered; harmless to
// call again, and on systems without them.
void keepDrawingLibrariesLoaded ();

// Releases the drawing objects the toolkit keeps for the process (on Windows the Direct2D,
// DirectWrite and WIC factories, and the Direct3D device wine keeps with them). Called when the
// module is left for the last time, while nothing is drawn; they are made again on the next use.
void releaseDrawingResources ();

}  // namespace k39
