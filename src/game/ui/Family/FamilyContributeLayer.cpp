/*
 * Fills both donation tiers from their DB_corps_contribute rows and sends one donation when a
 * tier's button is tapped. The constructor writes the reward figures and the price and binds the
 * buttons; donate then reads the player's record, the table row and the purse afresh at the tap,
 * so nothing drawn earlier is relied on. familyView::donateCheck picks between a notice, a
 * shortage screen and the request. The reply first tells the other screens, then closes this one.
 */
#include "game/ui/Family/FamilyContributeLayer.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Family/FamilyView.h"
#include "game/ui/Family/FamilyWidgets.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/NumberLabel.h"
#include "game/ui/kit/Panel.h"

namespace {
constexpr const char* kPriceFont = "fonts/res_num_bmfont.fnt";
}

familyContributeLayer::familyContributeLayer() {
    setName("familyContributeLayer");
    familyWidgets::loadSheets();
    kit::readableCaptions(showPopUp(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY, kPanel));
    for (int tier = 1; tier <= 2; ++tier) {
        auto row = DB_corps_contribute::getDataById(tier);
        // A tier without a table row keeps its layout texts and gets no tap handler, so its button
        // does nothing.
        if (!row) continue;
        // The same figure goes into two labels of the tier: for tier 2 these are the tags 20 and
        // 21, while the price holder is 23 and the button 24.
        if (auto figure = familyView::rewardFigure((*row)[DB_corps_contribute::col::reward].toText()))
            for (int part : {0, 1}) familyWidgets::setText(root_, tagOf(tier, part), *figure);
        if (auto holder = widget(tagOf(tier, 3))) {
            auto size = holder->getContentSize();
            kit::numberLabel(*holder, kPriceLabel, kPriceFont, {size.width / 2, size.height / 2})
                ->setString(std::to_string((*row)[DB_corps_contribute::col::contribute_amount].integer()));
        }
        onTap(tagOf(tier, 4), [this, tier] { donate(tier); });
    }
    kit::closeOnTapOutside(*this, widget(kPanel), LayerPriority::NORMAL_UI_PRIORITY,
                           guarded([] { smgr::closeCurUILayer(); }));
}

void familyContributeLayer::donate(int tier) {
    const MyFamilyRecord* f = familyMgr::GetMyFamilyInfo();
    if (!f) return;
    auto row = DB_corps_contribute::getDataById(tier);
    // Tested before the row, so a player who has already donated gets the notice even when the
    // tier has no row.
    if (f->nContributeCount >= 1) return smgr::OpenPopBar(familyView::kOnceADayText);
    if (!row) return;
    std::int64_t price = (*row)[DB_corps_contribute::col::contribute_amount].integer();
    switch (familyView::donateCheck(f->nContributeCount, tier, player::getCoin(), player::getMoney(), price)) {
        case familyView::Donate::OnceADay: return smgr::OpenPopBar(familyView::kOnceADayText);
        case familyView::Donate::ShortOfCoin: return smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Coin);
        case familyView::Donate::ShortOfDiamonds:
            return smgr::openScreen(g_common_ui_consume_guide, g_Virtual_Item_Money);
        case familyView::Donate::Send: break;
    }
    // The guarded part is kept apart from the event: closeCurUILayer closes whatever screen is
    // current, so it must not run once this screen has gone.
    familyMgr::requestFamilyContribute(
        [self = guarded<>([] {
             smgr::OpenPopBar(familyView::kDonatedText);
             smgr::closeCurUILayer();
         })](int result) {
            if (result != 0) return;
            // The manager has counted the donation; the family screen redraws even if this one has gone.
            eventmgr::dispatchEvent(g_Event_Refresh_MyFamily_Info, 0);
            self();
        },
        int((*row)[DB_corps_contribute::col::id].integer()), int(price));
}
