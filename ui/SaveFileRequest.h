// How a scene opens the save/load scene: in which mode, and where it goes back to.
#pragma once

namespace tavrel {

struct TSaveFileRequest {
    bool Saving = false;   // false: loading
    bool FromMenu = false; // saving goes back to the menu, else to the map
};

// Set before making the save/load scene active; read by it when it opens.
TSaveFileRequest& SaveFileRequest();

} // namespace tavrel
