/*
 * Shows the reward items for the family's current level and sends the daily claim. The constructor
 * takes the level row's reward cell apart with familyView::entryOf and fills a name and a count
 * label per entry. claim() reads the family record again at the tap, so a reward already taken
 * today is refused with a toast before anything is sent.
 */
#include "game/ui/Family/FamilyRewardLayer.h"

#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Family/FamilyView.h"
#include "game/ui/Family/FamilyWidgets.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"

familyRewardLayer::familyRewardLayer() {
    setName("familyRewardLayer");
    familyWidgets::loadSheets();
    kit::readableCaptions(showPopUp(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY, kPanel));
    if (const MyFamilyRecord* f = familyMgr::GetMyFamilyInfo())
        if (auto row = DB_corps_reward::getDataById(f->nLevel)) {
            std::string cell = (*row)[DB_corps_reward::col::reward].toText();
            for (int k = 1; k <= 2; ++k) {
                auto entry = familyView::entryOf(cell, k);
                auto item = entry ? DB_item::getDataById(entry->itemId) : nullptr;
                // An entry that is absent, malformed or names no item leaves its two labels as the
                // layout has them, and the loop still goes on to the other one.
                if (!item) continue;
                familyWidgets::setText(root_, nameTag(k), (*item)[DB_item::col::name].toText());
                familyWidgets::setText(root_, countTag(k), "+" + entry->count);
            }
        }
    onTap(kClaim, [this] { claim(); });
    kit::closeOnTapOutside(*this, widget(kPanel), LayerPriority::NORMAL_UI_PRIORITY,
                           guarded([] { smgr::closeCurUILayer(); }));
}

void familyRewardLayer::claim() {
    const MyFamilyRecord* f = familyMgr::GetMyFamilyInfo();
    if (!f) return;
    if (!familyView::mayClaim(f->nGetRewardCount)) return smgr::OpenPopBar(familyView::kClaimedText);
    // The toast and the closing sit together in the guarded callback. A nonzero result runs
    // neither, so the screen stays open.
    familyMgr::requestGetFamilyReward([self = guarded<>([] {
                                           smgr::OpenPopBar(familyView::kClaimDoneText);
                                           smgr::closeCurUILayer();
                                       })](int result) {
        if (result == 0) self();
    });
}
