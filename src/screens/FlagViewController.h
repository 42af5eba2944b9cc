#pragma once

#include "platform/scene/Component.h"

namespace KorvEngine {
class Image;
class Label;
}  // namespace KorvEngine

namespace KorvProject {

// Shows the flag and the name of the player's team or of this match's opponent, filled once
// when it starts.
class FlagViewController : public KorvEngine::Component {
public:
    KorvEngine::Image* flag = nullptr;     // the flag (may be absent)
    KorvEngine::Label* nameflag = nullptr; // the team's name (may be absent)
    bool isHome = true;                    // the player's team, else the opponent
    bool isShort = false;                  // the short name, else the full name

protected:
    void Start() override;
};

}  // namespace KorvProject
