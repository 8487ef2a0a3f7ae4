// The screens the battle asks for besides the fighters' play (fightPresenter.h): the story dialogue of
// the opening battle, a won stage's closing dialogue and the result screens. The screens of ui/
// install the real side at start-up (registry row of ui/Fight, through fightMgr::setScreens); the null
// side opens nothing, so a headless battle reports and ends without them.
#pragma once

#include <memory>

#include "game/data/ConfigTableRow.h"

// The opening battle's story dialogue, as the engine drives it after each scripted attack.
class DramaScriptScreen {
public:
    virtual ~DramaScriptScreen() = default;
    virtual void resetTalkView(const tables::RowPtr& storyRow) = 0;
    virtual void judgeNextDrama(int index) = 0;
    // A scripted move of the battlefield has ended: the script goes on after that row.
    virtual void jumpToNextDrama(int /*index*/) {}
};

class FightScreens {
public:
    virtual ~FightScreens() = default;
    // The opening battle's story dialogue while it shows, else null.
    virtual DramaScriptScreen* dramaScript() = 0;
    // A won stage with a closing dialogue: true when the dialogue shows (it opens the result menu when
    // it ends); false goes on to the result menu at once.
    virtual bool showClosingTalk(int storyId) = 0;
    // The battle's report has been accepted: the result screen of a won or lost battle.
    virtual void showResult(bool won) = 0;

    // The screens the battle and its report open now: the null side until one is installed.
    static FightScreens& current();
    // Null installs the null side.
    static void install(std::shared_ptr<FightScreens> screens);
};

class NullFightScreens : public FightScreens {
public:
    DramaScriptScreen* dramaScript() override { return nullptr; }
    bool showClosingTalk(int /*storyId*/) override { return false; }
    void showResult(bool /*won*/) override {}
};
