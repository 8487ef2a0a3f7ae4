/*
 * Shows a scrolling grid of avatars or family emblems, by kind_, and acts on the tile tapped. The
 * constructor fills the grid once, with ids, positions and height from resetHeadView. Each tile
 * calls onTile with its id, and resetHeadView::onTap decides whether that closes the picker, hands
 * the emblem back by event or sends a request. waiting_ blocks further taps until the reply, and
 * other screens learn of a change through events.
 */
#include "game/ui/CharacterInfo/ResetHeadLayer.h"

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/ResetHeadView.h"
#include "game/ui/kit/Press.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"

namespace {

using host::ui::TextureResType;
using host::ui::TouchEventType;
constexpr const char* kFrame = "Image/Game/Menu/ui_zcj_zs_tk.png";
constexpr const char* kFramePressed = "Image/Game/Menu/ui_zcj_zs_tk02.png";
constexpr const char* kEmblemFrame = "ui_zhuzi_iconkuang.png";
constexpr const char* kEmblemSheet = "Image/Game/Family/OutputZuzhiUI_01.plist";
constexpr const char* kDigitSheet = "fonts/normal_number_w15_h20.png";
constexpr host::Size kTileSize{110, 110};

}  // namespace

resetHeadLayer::resetHeadLayer(int kind) : kind_(kind) {
    setName("resetHeadLayer");
    showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY);
    scroll_ = widget<host::ui::ScrollView>(resetHeadView::kScrollTag);
    if (scroll_) {
        if (kind_ == g_Icon_Type_Character)
            fillAvatars();
        else
            fillEmblems();
    } else {
        Log::error("resetHeadLayer: layout lacks its scroll view", kLayoutFile);
    }
    // Wired whether or not the grid could be filled, so a picker without its scroll view can still
    // be closed by a tap.
    closeOnTapOutside(widget(resetHeadView::kPanelTag), LayerPriority::NOMAL_POPUI_PRIORITY);
}

void resetHeadLayer::fillAvatars() {
    auto ids = resetHeadView::tilesFor(kind_, std::nullopt);
    host::Size view = scroll_->getContentSize();
    float height = resetHeadView::contentHeight(kind_, int(ids.size()), view.height);
    // The height is settled before anything is placed, because positions are measured from the top
    // while y runs upwards: in a content 800 high, a tile 200 from the top stands at y 600.
    scroll_->setInnerContainerSize({view.width, height});
    auto hint = host::ui::Text::create(resetHeadView::kHint, "", 20);
    hint->setTextAreaSize({view.width - 100, 70});
    hint->setTag(kHintTag);
    hint->setPosition(view.width / 2, height - 80);
    scroll_->addChild(hint);
    int k = 0;
    for (auto id : ids) {
        // Tile positions are numbered from 1, hence the increment before the call.
        auto at = resetHeadView::tileFromTop(kind_, ++k);
        auto tile = host::ui::Button::create(kFrame, kFramePressed, kFramePressed, TextureResType::LOCAL);
        tile->setScale9Enabled(true);
        tile->setContentSize(kTileSize);
        tile->setTag(static_cast<int>(id));
        tile->setPosition(at.x, height - at.y);
        auto avatar = host::ui::ImageView::create(player::getHeadIconPathByIconId(id), TextureResType::PLIST);
        avatar->setPosition(kTileSize.width / 2, kTileSize.height / 2);
        // Drawn behind the button's own picture, so the frame stays on top of the avatar.
        tile->addChild(avatar, -1);
        // Each tile carries the player's own level, so it looks as the avatar will on the profile
        // card.
        auto level = host::ui::TextAtlas::create(std::to_string(player::getLevel()), kDigitSheet, 15, 20, "0");
        level->setPosition(kTileSize.width / 2 + 30, kTileSize.height / 2 - 30);
        tile->addChild(level);
        kit::pressable(tile, [this, id] { onTile(id); });
        scroll_->addChild(tile);
    }
    // Brings the first row into view once the content has its full height.
    scroll_->jumpToTop();
}

void resetHeadLayer::fillEmblems() {
    // The pictures below are found by frame name in the cache, so the sheet has to be loaded
    // before any tile is made.
    host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kEmblemSheet);
    // Stays empty when the player has no family record; tilesFor then picks the emblems without a
    // level.
    std::optional<std::int64_t> level;
    if (auto* mine = familyMgr::GetMyFamilyInfo()) level = mine->nLevel;
    auto ids = resetHeadView::tilesFor(kind_, level);
    host::Size view = scroll_->getContentSize();
    float height = resetHeadView::contentHeight(kind_, int(ids.size()), view.height);
    scroll_->setInnerContainerSize({view.width, height});
    int k = 0;
    for (auto id : ids) {
        auto at = resetHeadView::tileFromTop(kind_, ++k);
        auto tile = host::ui::ImageView::create(kEmblemFrame, TextureResType::PLIST);
        tile->setTag(static_cast<int>(id));
        tile->setPosition(at.x, height - at.y);
        // Image views take no touches by default, unlike the buttons used for avatars, so this is
        // needed for the tap below.
        tile->setTouchEnabled(true);
        auto row = DB_corps_head::getDataById(id);
        auto emblem =
            host::ui::ImageView::create(row ? (*row)[DB_corps_head::col::resouse].toText() : "", TextureResType::PLIST);
        host::Size s = tile->getContentSize();
        emblem->setPosition(s.width / 2, s.height / 2);
        tile->addChild(emblem);
        kit::pressable(tile, [this, id] { onTile(id); });
        scroll_->addChild(tile);
    }
    scroll_->jumpToTop();
}

void resetHeadLayer::onTile(std::int64_t id) {
    // One request at a time: a second tap while a reply is due is dropped.
    if (waiting_) return;
    switch (resetHeadView::onTap(kind_, id, player::getIconId())) {
        case resetHeadView::Tap::Close: close(); break;
        case resetHeadView::Tap::HandBackEmblem:
            // Nothing is sent to the server here; the event carries the chosen id to whoever
            // opened the picker for it.
            close();
            eventmgr::dispatchEvent(g_Event_Reset_FamilyIcon, 0, static_cast<int>(id));
            break;
        case resetHeadView::Tap::SendAvatar: {
            // Raised before the request goes out, so that even an immediate reply finds it set and
            // can clear it.
            waiting_ = true;
            // Everything that touches the picker itself goes through this guard, while the reply
            // handlers around it capture only the id and the guard and can run after the picker
            // has gone.
            auto settled = request::Owner(shared_from_this()).guard([this](bool ok) {
                waiting_ = false;
                if (ok) close();
            });
            player::requestResetHead(
                id,
                [id, settled](const nlohmann::json&) {
                    // The server has stored it: the model follows even when the picker has gone.
                    player::setIconId(id);
                    settled(true);
                    // Sent after setIconId because the profile card's handler reads the icon id
                    // back from the player; the other way round it would reload the old avatar.
                    eventmgr::dispatchEvent(g_Event_SysSetting_ResetHead, 0);
                },
                [settled](int) { settled(false); });
            // A failed request only clears waiting_, so the picker stays open and another tile can
            // be tried.
            break;
        }
        case resetHeadView::Tap::SendEmblem: {
            waiting_ = true;
            auto settled = request::Owner(shared_from_this()).guard([this](bool ok) {
                waiting_ = false;
                if (ok) close();  // stored even without a family record to show it in
            });
            familyMgr::requestResetFamilyIcon(
                [id, settled](int result) {
                    // Any result but 0 is a refusal: the picker stays open, takes taps again and
                    // sends no events.
                    if (result != 0) return settled(false);
                    // The manager has the new emblem in the family record.
                    smgr::OpenPopBar(resetHeadView::kEmblemChanged);
                    // The events concern the family record, so they are skipped without one; the
                    // picker closes in both cases.
                    if (familyMgr::GetMyFamilyInfo()) {
                        eventmgr::dispatchEvent(g_Event_Reset_FamilyIcon, 0, static_cast<int>(id));
                        eventmgr::dispatchEvent(g_Event_Refresh_MyFamily_Info, 0);
                    }
                    settled(true);
                },
                id);
            break;
        }
        case resetHeadView::Tap::Nothing: break;
    }
}
