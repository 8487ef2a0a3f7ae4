#include "game/ui/Bag/ItemGainPathLayer.h"

#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"
#include "game/mgr/vipManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Screen.h"
#include "host/Label.h"
#include "host/LabelBMFont.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace gainPath {
namespace {
int number(const std::string& s) {
    auto n = tables::parseCanonicalInteger(s);
    return n && *n >= 0 && *n <= 1000000000 ? static_cast<int>(*n) : 0;
}
}  // namespace

std::vector<Entry> parse(const std::string& path) {
    std::vector<Entry> out;
    if (path.empty() || path == "nil") return out;
    for (const auto& piece : tool::split(path, "*")) {
        auto fields = tool::split(piece, "|");
        if (fields.size() == 1)
            out.push_back({number(fields[0]), 0});
        else if (fields.size() == 2)
            out.push_back({number(fields[0]), number(fields[1])});
        else
            out.push_back({0, 0});
    }
    return out;
}

Look lookOf(const Entry& e) {
    Look look;
    switch (e.kind) {
        case kStageNormal:
        case kStageElite: {
            auto stage = DB_dungeon::getDataById(e.stage);
            look.locked = !stage || !dungeonMgr::dungeonIsUnlock(e.kind - 1, e.stage);
            if (!stage) return look;
            look.icon = (*stage)[DB_dungeon::col::smallraid_icon].toText();
            look.stageName = (*stage)[DB_dungeon::col::smallraid_name].toText();
            if (auto chapter = DB_dungeon_resouse::getDataById((*stage)[DB_dungeon::col::bigraid_id].integer() % 100))
                look.titles.push_back((*chapter)[DB_dungeon_resouse::col::bigraid__name].toText());
            look.titles.push_back(e.kind == kStageNormal ? "ui_botton_fb_pt_012.png" : "ui_botton_fb_pt_02.png");
            return look;
        }
        case kSummon: return {"Iconitems_ckp.png", {"ui_btwz_zhhb.png"}, "", false};
        case kTopSummon: return {"Iconitems_ckp.png", {"ui_btwz_zjzh.png"}, "", false};
        case kShop: return {"Iconitems_dwdj.png", {"ui_btwz_sd.png"}, "", false};
        case kArenaShop: return {"Iconitems_jjc.png", {"ui_btwz_jjsd.png"}, "", false};
        case kDetentionShop: return {"Iconitems_jjc.png", {"ui_btwz_jdsd.png"}, "", false};
        case kSpecialDungeon: return {"Iconitems_fbhd.png", {"ui_btwz_sl.png"}, "", false};
        case kCheckIn: return {"Iconitems_qiandao.png", {"ui_btwz_qdjl.png"}, "", false};
        case kActivity: return {"Iconitems_denglu.png", {"ui_btwz_dljl.png"}, "", false};
        case kVip: return {"Iconitems_vipk.png", {"ui_btwz_viplb.png"}, "", false};
        case kFamilyShop: return {"Iconitems_jjc.png", {"ui_btwz_zzsd.png"}, "", false};
        default: return look;
    }
}

namespace {
// Opens the stage screen on the stage in its difficulty, the campaign progress being loaded.
void openStage(int kind, int stage) {
    auto row = DB_dungeon::getDataById(stage);
    if (!row) return;
    dungeonMgr::setSelectedChapterIdx(static_cast<int>((*row)[DB_dungeon::col::bigraid_id].integer() % 100));
    dungeonMgr::setCurChapterType(kind - 1);
    smgr::openScreen(g_common_ui_dungeon_secondray,
                     static_cast<int>((*row)[DB_dungeon::col::smallraid_id].integer() % 100));
}
}  // namespace

bool go(const Entry& e) {
    switch (e.kind) {
        case gainPath::kStageNormal:
        case gainPath::kStageElite: {
            if (!DB_dungeon::getDataById(e.stage) || !dungeonMgr::dungeonIsUnlock(e.kind - 1, e.stage)) {
                smgr::OpenPopBar(itemGainPathLayer::kLockedText);
                return false;  // the pop-up stays open
            }
            if (dungeonMgr::getDungeonInfoIsReq()) {
                openStage(e.kind, e.stage);
            } else {
                // The progress first; its reply opens the stage, unless the scene it was asked on has gone.
                std::weak_ptr<host::Scene> scene = smgr::getCurScenePtr();
                dungeonMgr::requestDungeonInfo([scene, e](const std::string& reply) {
                    if (!dungeonMgr::processDungeonInfo(reply)) return;
                    auto s = scene.lock();
                    if (!s || s != smgr::getCurScenePtr()) return;
                    openStage(e.kind, e.stage);
                });
            }
            break;
        }
        case gainPath::kSummon: smgr::openScreen(g_common_ui_summon_something); break;
        case gainPath::kTopSummon:
            if (vipMgr::getMyPrivilegeCount(DB_vip::col::vip_draw) > 0)
                smgr::openScreen(g_common_ui_summon_something);
            else
                smgr::OpenPopBar(itemGainPathLayer::kTopSummonText);
            break;
        case gainPath::kShop:
            shopMgr::setShopType(g_ShopType_Normal);
            smgr::openScreen(g_common_ui_shop);
            break;
        case gainPath::kArenaShop:
            shopMgr::setShopType(g_ShopType_Arena);
            smgr::openScreen(g_common_ui_shop);
            break;
        case gainPath::kDetentionShop:
            shopMgr::setShopType(g_ShopType_Detention);
            smgr::openScreen(g_common_ui_shop);
            break;
        case gainPath::kSpecialDungeon: smgr::openScreen(g_common_ui_sdungeon_select); break;
        case gainPath::kCheckIn: smgr::openScreen(g_common_ui_checkin); break;
        case gainPath::kActivity: smgr::openScreen(g_common_ui_activity); break;
        case gainPath::kFamilyShop: familyMgr::OpenFamilyShop(); break;
        default: break;  // the VIP row and unknown kinds only close the pop-up
    }
    return true;
}

}  // namespace gainPath

namespace {
using host::ui::TextureResType;
constexpr float kRowCentreX = gainPath::kRowWidth / 2 + 5;

}  // namespace

itemGainPathLayer::itemGainPathLayer(int itemId) : nItemId(itemId) {
    setName("itemGainPathLayer");
    showPopUp(kLayoutFile, LayerPriority::NOMAL_FUNC_POPUI_PRIORITY);
    panel_ = root_;
    list_ = widget<host::ui::ScrollView>(kListTag);
    if (auto row = DB_item::getDataById(nItemId)) path_ = (*row)[DB_item::col::path].toText();
    initAttrPanel();
    initPathPanel();
    closeOnTapOutside(panel_, LayerPriority::NOMAL_FUNC_POPUI_PRIORITY);
}

void itemGainPathLayer::initAttrPanel() {
    auto row = DB_item::getDataById(nItemId);
    if (!row) return;  // the labels stay as the layout has them
    if (auto name = widget<host::ui::Text>(kNameTag)) {
        name->setString((*row)[DB_item::col::name].toText());
        auto tile = bagGrid::create(row);
        tile->setPosition(-68, -23);
        name->addChild(tile);
    }
    if (auto des = widget<host::ui::Text>(kDescriptionTag)) {
        // Paragraphs ("||" between them) one a line.
        std::string text;
        for (const auto& p : tool::split((*row)[DB_item::col::description].toText(), "||"))
            text += (text.empty() ? "" : "\n") + p;
        des->setString(text);
    }
    if (auto holder = widget(kCountTag)) {
        auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, row->id());
        auto count = host::LabelBMFont::create(std::to_string(entry ? entry->getItemBaseInfo().itemCount : 0),
                                               "fonts/bagBlueNum.fnt");
        count->setAnchorPoint({0.5f, 0.5f});
        host::Size s = holder->getContentSize();
        count->setPosition(s.width / 2, s.height / 2 - 5);
        holder->addChild(count);
    }
}

host::ui::WidgetPtr itemGainPathLayer::makeRow(const gainPath::Entry& e, int number) {
    auto look = gainPath::lookOf(e);
    auto row =
        host::ui::ImageView::create(look.locked ? "ui_yxbt_dt02.png" : "ui_yxbt_dt01.png", TextureResType::PLIST);
    row->setScale9Enabled(true);
    row->ignoreContentAdaptWithSize(false);
    row->setContentSize({gainPath::kRowWidth, gainPath::kRowHeight});
    row->setTag(kRowBase + number);
    row->setTouchEnabled(true);
    host::Vec2 mid{gainPath::kRowWidth / 2, gainPath::kRowHeight / 2};

    auto plate = host::Sprite::createWithSpriteFrameName(look.locked ? "ui_btwz_db2.png" : "ui_btwz_db.png");
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(mid + host::Vec2{48, 26});
    row->addChild(plate, 1);
    host::Size ps = plate->getContentSize();
    float x = ps.width / 2 - 155;
    host::Sprite* previous = nullptr;
    for (const auto& title : look.titles) {
        auto image = host::Sprite::createWithSpriteFrameName(title);
        image->setAnchorPoint({previous ? 0.5f : 0.0f, 0.5f});
        if (previous) {
            // The difficulty stands 50 right of the chapter title's right edge.
            float right = previous->getPositionX() + previous->getContentSize().width;
            image->setPosition(right + 50, ps.height / 2);
        } else {
            image->setPosition(x, ps.height / 2);
        }
        plate->addChild(image);
        previous = image.get();
    }

    auto frame = host::ui::ImageView::create("ui_bagk_0.png", TextureResType::PLIST);
    frame->setPosition(mid + host::Vec2{-161, 0});
    if (!look.icon.empty()) {
        auto icon = host::Sprite::createWithSpriteFrameName(look.icon);
        icon->setAnchorPoint({0.5f, 0.5f});
        host::Size fs = frame->getContentSize();
        icon->setPosition(fs.width / 2, fs.height / 2);
        frame->addChild(icon);
    }
    row->addChild(frame, 2);

    if (e.kind == gainPath::kStageNormal || e.kind == gainPath::kStageElite) {
        auto name = host::Label::createWithSystemFont(look.stageName, "", 20);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(mid + host::Vec2{-105, -22});
        name->setColor(look.locked ? host::Color3B{65, 63, 63} : host::Color3B{85, 85, 85});
        row->addChild(name, 3);
    }
    if (look.locked) {
        auto stamp = host::Sprite::createWithSpriteFrameName("ui_hqljwz_wkq.png");
        stamp->setAnchorPoint({0.5f, 0.5f});
        stamp->setPosition(mid + host::Vec2{179, -21});
        row->addChild(stamp, 4);
    }
    kit::pressable(row, guarded([this, number] { jumpToModule(number); }), nullptr);
    return row;
}

void itemGainPathLayer::initPathPanel() {
    if (!list_ || !DB_item::getDataById(nItemId) || path_ == "nil") return;
    for (auto& r : rows_) list_->removeChild(r.get());
    rows_.clear();
    auto entries = gainPath::parse(path_);
    host::Size view = list_->getContentSize();
    float needed = float(entries.size()) * gainPath::kRowHeight;
    bool scrolls = needed > view.height;
    list_->setBounceEnabled(scrolls);
    float height = scrolls ? needed : view.height;
    list_->setInnerContainerSize({view.width, height});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto row = makeRow(entries[i], int(i) + 1);
        row->setPosition(kRowCentreX, height - float(i) * gainPath::kRowHeight - gainPath::kRowHeight / 2);
        list_->addChild(row);
        rows_.push_back(row);
    }
    list_->jumpToTop();
}

void itemGainPathLayer::onEnter() {
    host::Layer::onEnter();
    doGuide();
}

void itemGainPathLayer::doGuide() {
    widgetGuide::showForCurrentStep(*this, root_.get(), &itemGainPathLayer::guideCallback);
}

void itemGainPathLayer::guideCallback() {
    if (guideMgr::getCurGuideId() != kGuideStep) return;
    guideMgr::modifyCurGuideId(1);
    jump(1);
}

void itemGainPathLayer::jumpToModule(int row) {
    // At the guided step the guide's own jump (row 1) is the jump: it runs once, and nothing else.
    if (guideMgr::getCurGuideId() == kGuideStep) return guideCallback();
    jump(row);
}

void itemGainPathLayer::jump(int number) {
    auto keep = shared_from_this();
    auto entries = gainPath::parse(path_);
    if (number < 1 || number > static_cast<int>(entries.size())) return;
    if (gainPath::go(entries[std::size_t(number - 1)])) close();
}
