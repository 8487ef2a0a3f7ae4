// Every tutorial chain of the guide table walked as a player walks it, over loopback against the
// stand-in: from each chain's first step the player taps where the pointer stands, closes the pop-ups,
// plays the battles and leaves the victory screen, until the tutorial lets go. No chain holds the player
// (a stand-in screen, a widget a layout lacks or a screen that does not open lets the overlay go), and
// every step shown with a pointer has it on screen, on its widget, clear of the speaker, where a tap
// reaches that widget. Chains over screens still to come are walked the same way and keep holding to it.
#include "tutorial_player.h"

#include "support/LogCapture.h"

namespace {

using GuideChains = tutorialtest::TutorialPlayer;

TEST_F(GuideChains, NoChainHoldsThePlayerAndEveryPointerStandsOnItsWidget) {
    // A character far enough on that every function is open: the chains' screens all answer.
    enterLevelled("chains01", 60000);
    testsupport::LogCapture log;
    for (int start : tutorialtest::chainStarts()) {
        SCOPED_TRACE("chain from step " + std::to_string(start));
        EXPECT_TRUE(walk(start)) << "held at step " << guideMgr::getCurGuideId() << " (overlay for step "
                                 << guideMgr::getShownStep() << "), layers" << layers();
    }
    std::string listed;
    for (auto& f : faults) listed += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " pointers off their widgets:\n" << listed;
    EXPECT_GT(shown.size(), 20u) << "the chains' steps were shown on their screens";
    // Each step that lets the player go says so once.
    std::set<std::string> lines;
    for (auto& e : log.entries()) {
        if (e.message.find("lets the player go") != std::string::npos) {
            EXPECT_TRUE(lines.insert(e.message).second) << e.message;
        }
    }
}

}  // namespace
