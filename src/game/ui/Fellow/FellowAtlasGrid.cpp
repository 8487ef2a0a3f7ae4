/*
 * Builds one atlas card in its constructor from a career id and a state, and handles its taps. The
 * state is fixed for the card's life; a change shows only when the atlas replaces its cards. The
 * card and its plus button share one touch handler, which tells them apart by tag and leads to the
 * gain paths or to CallFellow. A confirmed summon runs through the static summon, which needs no
 * card: it checks the stones, sends the request and, on an accepted reply, takes the stones and
 * dispatches the event that makes the atlas rebuild.
 */
#include "game/ui/Fellow/FellowAtlasGrid.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Fellow/FellowTiles.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Press.h"
#include "host/actions/Actions.h"
#include "host/ui/Button.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

namespace {
using fellowView::AtlasCardState;
using host::ui::TextureResType;

// Content adaptation is turned off before the size is set; otherwise the widget would follow its
// texture's size and the frame would not stretch to the one asked for.
std::shared_ptr<host::ui::ImageView> nineSlice(const std::string& frame, host::Size size) {
    auto img = host::ui::ImageView::create(frame, TextureResType::PLIST);
    img->setScale9Enabled(true);
    img->ignoreContentAdaptWithSize(false);
    img->setContentSize(size);
    return img;
}
}  // namespace

fellowAtlasGrid::fellowAtlasGrid(std::int64_t careerId, AtlasCardState state) : fellowId_(careerId), type_(state) {
    initView();
}

void fellowAtlasGrid::initView() {
    // An id of 0 or less leaves an empty widget with no tag, picture or touch listener.
    if (fellowId_ <= 0) return;
    // Career 57 gets tag 10057, by which the atlas finds the card for the guide. Ids here are
    // positive, so no card can have the bare 10000 that marks the plus button.
    setTag(kTagBase + int(fellowId_));
    loadTexture(type_ == AtlasCardState::ShortOfStones ? "ui_yxbt_dt02.png" : "ui_yxbt_dt01.png",
                TextureResType::PLIST);
    setScale9Enabled(true);
    ignoreContentAdaptWithSize(false);
    setContentSize({kWidth, kHeight});
    auto career = DB_career::getDataById(fellowId_);
    auto look = DB_career_resouse::getDataById(fellowId_);
    // Both rows are required. Without one, the card stays a bare background and takes no taps,
    // since touch is enabled only at the end.
    if (!career || !look) return;
    const host::Vec2 mid{kWidth / 2, kHeight / 2};
    bool owned = type_ == AtlasCardState::Owned;
    auto tile = fellowTiles::heroTile(fellowId_, owned ? fellowTiles::kKindFellow : fellowTiles::kKindUnCalled, false);
    tile->setPosition({mid.x - 122, mid.y});
    if (!owned) fellowTiles::gray(*tile);
    addChild(tile, 2);

    auto plate = host::ui::ImageView::create(
        type_ == AtlasCardState::ShortOfStones ? "ui_tujian_wzdb2.png" : "ui_tujian_wzdb.png", TextureResType::PLIST);
    plate->setPosition({mid.x + 40, mid.y + 20});
    addChild(plate, 1);
    // The icon and name are children of the plate, so their positions are reckoned from the
    // plate's own size, not from the card's middle.
    host::Size ps = plate->getContentSize();
    bool grell = (*career)[DB_career::col::careertype].integer() == g_Career_Grell_Type;
    auto faction = host::ui::ImageView::create(grell ? "ui_tujian_tb_grell.png" : "ui_tujian_tb_kaltor.png",
                                               TextureResType::PLIST);
    faction->setPosition({ps.width / 2 - 70, ps.height / 2 + 3});
    plate->addChild(faction);
    auto name = host::ui::Text::create((*career)[DB_career::col::name].toText(), "", 24);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({ps.width / 2 - 41, ps.height / 2});
    plate->addChild(name);

    auto p = fellowView::atlasProgress(fellowId_, type_);
    // Two kinds of card have a full bar: a summonable hero and an owned one at top star. They show
    // a caption image where the others show the held/needed numbers.
    if (p.full) {
        auto frame = nineSlice("ui_tujian_loadingt_01.png", {230, 40});
        frame->setPosition({mid.x + 50, mid.y - 35});
        addChild(frame, 1);
        auto bar = host::ui::LoadingBar::create();
        bar->loadTexture("ui_tujian_loadingt_03.png", TextureResType::PLIST);
        bar->setScale9Enabled(true);
        bar->ignoreContentAdaptWithSize(false);
        bar->setContentSize({230, 40});
        bar->setPercent(100);
        bar->setPosition({115, 20});
        frame->addChild(bar);
        auto caption = kit::createCaption(p.caption);
        caption->setPosition({115, 20});
        frame->addChild(caption, 1);
        // Only the summonable caption pulses, fading to opacity 100 and back to 255 in 1.6
        // seconds, without end. The top-star caption stays still.
        if (type_ == AtlasCardState::Summonable) {
            using namespace host;
            caption->runAction(
                RepeatForever::create(Sequence::create(FadeTo::create(0.8f, 100), FadeTo::create(0.8f, 255))));
        }
    } else {
        auto frame = nineSlice("ui_tujian_loadingt_01.png", {195, 35});
        frame->setPosition({mid.x + 33, mid.y - 30});
        addChild(frame, 1);
        auto bar = host::ui::LoadingBar::create();
        bar->loadTexture("ui_tujian_loadingt_02.png", TextureResType::PLIST);
        bar->ignoreContentAdaptWithSize(false);
        bar->setContentSize({195, 35});
        bar->setPercent(float(p.percent));
        bar->setPosition({97.5f, 17.5f});
        // Hidden when a short card's progress rounds down to 0 percent; the frame and the numbers
        // stay.
        bar->setVisible(p.barShown);
        frame->addChild(bar);
        auto text = host::ui::TextBMFont::create(std::to_string(p.held) + "/" + std::to_string(p.needed),
                                                 "fonts/fellowGreyNum.fnt");
        text->setPosition({97.5f, 12.5f});
        frame->addChild(text, 1);
    }
    if (p.plusButton) {
        auto plus = host::ui::Button::create("ui_tujian_botton_jia01.png", "ui_tujian_botton_jia02.png",
                                             "ui_tujian_botton_jia02.png", TextureResType::PLIST);
        plus->setTag(kTagBase);
        plus->setPosition({mid.x + 154, mid.y - 28});
        plus->addTouchEventListener([this](host::ui::Widget* w, host::ui::TouchEventType t) { btnCallback(w, t); });
        addChild(plus, 3);
    }
    setTouchEnabled(true);
    addTouchEventListener([this](host::ui::Widget* w, host::ui::TouchEventType t) { btnCallback(w, t); });
}

void fellowAtlasGrid::btnCallback(host::ui::Widget* w, host::ui::TouchEventType type) {
    // Tiles and their plus button take taps without a sound.
    if (!kit::pressed(w, type, nullptr)) return;
    // The tag comes from the widget that was touched: exactly kTagBase is the plus button,
    // anything above it the card itself.
    if (w->getTag() == kTagBase)
        OpenItemGainLayer();
    else
        CallFellow();
}

void fellowAtlasGrid::OpenItemGainLayer() {
    smgr::openScreen(g_common_ui_Item_Gain_Path, int(fellowView::atlasStoneOf(fellowId_)));
}

// Reads cost and stones afresh, because the bag may have changed while the dialog stood open. It
// is static and captures only values, so neither the request nor its reply depends on a card that
// a rebuild may have removed meanwhile. With quiet set, a refusal simply returns without a toast.
void fellowAtlasGrid::summon(std::int64_t careerId, bool quiet) {
    std::int64_t cost = player::getCallFellowCost(careerId);
    std::int64_t stone = fellowView::atlasStoneOf(careerId);
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, stone);
    // Checked before the stones: any held count would pass the comparison against a cost of 0.
    if (cost <= 0) {
        if (!quiet) smgr::OpenPopBar(fellowView::kBadStoneCostToast);
        return;
    }
    if (!entry || entry->getItemBaseInfo().itemCount < cost) {
        if (!quiet) smgr::OpenPopBar(fellowView::kFewSoulStonesToast);
        return;
    }
    player::requestAddNewFellow(
        [careerId, stone, cost](const std::string& reply) {
            // Stones are taken only once the reply has been accepted, so a refused summon leaves
            // the bag's count as it was.
            if (!player::processAddNewFellow(reply)) return;
            // This comes before the layer check, so the bag is right even if the atlas has closed,
            // and before the event, so the rebuilt cards count what is left: 50 held at a cost of
            // 30 shows as 20.
            bagMgr::consumeItem(stone, cost);
            // The pop-up and the atlas's rebuild are the screen's: a reply after it has gone shows nothing.
            if (!smgr::checkLayerExist(g_common_ui_fellowAtlas)) return;
            smgr::openScreen(g_common_ui_addNewFellow, int(careerId));
            eventmgr::dispatchEvent(g_Event_Refresh_FellowAtlas, 0);
        },
        entry->getItemBaseInfo().itemPos, stone, cost);
}

void fellowAtlasGrid::CallFellow() {
    switch (type_) {
        case AtlasCardState::Summonable: {
            std::int64_t cost = player::getCallFellowCost(fellowId_);
            auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, fellowView::atlasStoneOf(fellowId_));
            // The card's type dates from when it was built, so the stones are counted again before
            // the dialog is offered.
            if (!entry || entry->getItemBaseInfo().itemCount < cost) {
                smgr::OpenPopBar(fellowView::kFewSoulStonesToast);
                return;
            }
            auto career = DB_career::getDataById(fellowId_);
            // The confirm callback holds a copy of the id rather than the card, which may be gone
            // by the time the player answers.
            std::int64_t id = fellowId_;
            std::function<void()> confirm = [id] { summon(id, false); };
            smgr::openScreen(g_common_ui_dialog, "是否使用" + std::to_string(cost) + "个魂石召唤",
                             career ? (*career)[DB_career::col::name].toText() : std::string(), confirm, false);
            break;
        }
        case AtlasCardState::Owned: {
            int index = player::getFellowIndexByFellowId(fellowId_);
            if (index == 0) return;  // not in the hero screen's list: the atlas stays
            // The atlas is closed first; opening the hero screen before this would make it the
            // current layer and the one to be closed. The index is a local, so nothing is read
            // from the card after its screen closes.
            smgr::closeCurUILayer();
            smgr::openScreen(g_common_ui_fellow, index);
            break;
        }
        // Tapping the body of a short card does nothing; its plus button is the way on.
        case AtlasCardState::ShortOfStones: break;
    }
}
