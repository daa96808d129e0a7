// The name entry: the actor's face, the name being typed and two pages of characters; the finished name
// becomes the actor's.
#pragma once

#include "gfx/LcfScene.h"
#include "gfx/VendelSheet.h"
#include "ui/LcfNameWindows.h"
#include "ui/LcfWindow.h"

#include <string>

namespace tavrel {

inline constexpr int NameFinishRow = 8, NameFinishColumn = 8, NamePageColumn = 6;
// A name of more than this many bytes takes no further cell.
inline constexpr int NameAppendLimit = 10;

class TLcfNameScene : public TLcfScene {
public:
    TLcfNameScene();
    void Reset() override;
    void Update() override;
    void Draw() override;

    // The name after a cancel: the last two bytes go, and with them the rest of a two-byte character they
    // would cut; a name of one byte stays.
    static std::string CancelLast(const std::string& name);

    bool Started = false;
    int NameActor = 0;
    int NamePage = 0;
    bool StartFromName = false;
    TLcfWindow FaceWindow;
    TLcfNameViewWindow ViewWindow;
    TLcfNameInputWindow InputWindow;
    TVendelSheet FaceSheet;

private:
    void Start();
    void LeaveScene();
    std::string ActorName() const;
};

} // namespace tavrel
