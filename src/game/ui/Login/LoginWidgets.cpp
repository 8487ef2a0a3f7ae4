#include "game/ui/Login/LoginWidgets.h"

#include <algorithm>

#include "game/mgr/audioManager.h"
#include "host/Director.h"
#include "host/LayerColor.h"
#include "host/Scale9Sprite.h"
#include "host/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"

namespace loginui {

bool pressed(host::ui::Widget* button, host::ui::TouchEventType type, bool clickSound) {
    using T = host::ui::TouchEventType;
    switch (type) {
        case T::BEGAN:
        case T::MOVED:
            // The scale is set, not multiplied, so repeated MOVED events hold the button at 0.95
            // instead of shrinking it further.
            button->setScale(kPressedScale);
            return false;
        case T::CANCELED:
            button->setScale(1);
            return false;
        case T::ENDED:
            button->setScale(1);
            if (clickSound) amgr::playEffect("ui_click.mp3");
            return true;
    }
    return false;
}

host::ui::WidgetPtr addCentredLayout(host::ui::TouchGroup& group, const std::string& path) {
    auto& director = host::Director::getInstance();
    host::Size vs = director.getVisibleSize();
    host::Vec2 origin = director.getVisibleOrigin();
    auto root = host::ui::LayoutReader::load(path);
    host::Size rs = root->getContentSize();
    host::Vec2 ra = root->getAnchorPoint();
    // The anchor term makes up for a root not anchored at its middle. With a visible width of 960,
    // a root 200 wide and anchor 0, x is 480 - 100 = 380, so the root spans 380 to 580 around the
    // centre 480; with anchor 0.5 the term is 0.
    root->setPosition(origin.x + vs.width / 2 + (ra.x - 0.5f) * rs.width,
                      origin.y + vs.height / 2 + (ra.y - 0.5f) * rs.height);
    group.addWidget(root);
    readableCaptions(root);
    return root;
}

host::ui::TouchGroupPtr addDimmedGroup(host::Node& layer, int priority) {
    auto& director = host::Director::getInstance();
    host::Size vs = director.getVisibleSize();
    auto dim = host::LayerColor::create({0, 0, 0, kDimOpacity}, vs.width, vs.height);
    dim->setPosition(director.getVisibleOrigin());
    // Added before the group, so the group's widgets draw over the dimming.
    layer.addChild(dim);
    auto group = host::ui::TouchGroup::create(priority);
    group->setSwallowTouches(true);
    layer.addChild(group);
    return group;
}

namespace {

// No renderer counts as missing art; a renderer that is neither of the two sprite kinds counts as
// present.
bool artMissing(const host::Node* renderer) {
    if (!renderer) return true;
    if (auto* s = dynamic_cast<const host::Sprite*>(renderer)) return s->isArtMissing();
    if (auto* s = dynamic_cast<const host::Scale9Sprite*>(renderer)) return s->isArtMissing();
    return false;
}

// How the words stand where the art is missing: a caption's words on a plate that also covers the name
// the missing button frame below would show; a button drawn by its caption art is covered whole; a
// state badge gets a plate just around its words.
// A text field's row drawn by missing art is a plain dark field, so its name does not run through
// what the player types.
enum class Look { Caption, WholeButton, Badge, Field };

// Brings the plate in line with the present state of the art, so it can be called again whenever
// the image or the words change.
void showWords(host::ui::Widget& w, host::Node* renderer, const std::string& words, Look look) {
    auto plate = std::dynamic_pointer_cast<host::LayerColor>(w.getChildByTag(kCaptionWordsTag));
    // A Field has no words of its own, so it gets its plate even when words is empty; the other
    // looks need words.
    bool missing = (!words.empty() || look == Look::Field) && artMissing(renderer);
    // This also turns the renderer back on when art is present after an earlier call had hidden
    // it. A WholeButton keeps its renderer, since the plate covers its full size.
    if (renderer && look != Look::WholeButton) renderer->setVisible(!missing);
    if (!missing) {
        // A caption that changes from a missing image to a present one would otherwise keep its
        // old words on top.
        if (plate) plate->setVisible(false);
        return;
    }
    std::shared_ptr<host::ui::Text> text;
    if (!plate) {
        plate = host::LayerColor::create(look == Look::Field ? host::Color4B{18, 22, 30, 235} : host::Color4B{92, 52, 24, 235},
                                         0, 0);
        plate->setTag(kCaptionWordsTag);
        plate->setName("captionWords");
        text = host::ui::Text::create("", "", look == Look::Badge ? 20 : 26);
        text->setColor({255, 236, 190});
        plate->addChild(text);
        // Above the widget's own drawing (frames, a button's title), below its child widgets.
        w.addChild(plate, host::ui::kRendererZOrder + 20);
    } else {
        // The text is the plate's first child, so nothing may be added to the plate ahead of it.
        text = std::dynamic_pointer_cast<host::ui::Text>(plate->getChildren().front());
    }
    text->setString(words);
    host::Size ts = text->getContentSize(), size = w.getContentSize();
    host::Size ps;
    switch (look) {
        // Padding with a minimum size: words measuring 52 by 26 would need 80 by 36 and get 140 by
        // 44, while words 150 wide get 178.
        case Look::Caption: ps = {std::max(ts.width + 28, 140.0f), std::max(ts.height + 10, 44.0f)}; break;
        case Look::WholeButton:
        case Look::Field: ps = size; break;
        case Look::Badge: ps = {ts.width + 12, ts.height + 4}; break;
    }
    plate->setContentSize(ps);
    text->setPosition(ps.width / 2, ps.height / 2);
    // Centres the plate by its lower left corner: a 140 by 44 plate on a 200 by 60 widget sits at
    // (30, 8).
    plate->setPosition(size.width / 2 - ps.width / 2, size.height / 2 - ps.height / 2);
    plate->setVisible(true);
}

constexpr const char* kFieldFrame = "ui_dl_mmsr_db.png";

// Names starting with "ui_dl_fwqwz_" are the server state badges, such as the one reading 新服.
Look lookOf(const std::string& image) { return image.starts_with("ui_dl_fwqwz_") ? Look::Badge : Look::Caption; }

// Handles a node before its children. showWords may add a plate to the node, so that has to be
// done before the loop runs over the child list. The walk then also visits the plate, which is
// neither an image nor a button and is left alone.
void walk(const host::NodePtr& node) {
    if (auto image = std::dynamic_pointer_cast<host::ui::ImageView>(node)) {
        const std::string& name = image->getTextureFile();
        if (!captionWords(name).empty()) showWords(*image, image->getRenderer(), captionWords(name), lookOf(name));
        else if (name == kFieldFrame) showWords(*image, image->getRenderer(), "", Look::Field);
    } else if (auto button = std::dynamic_pointer_cast<host::ui::Button>(node)) {
        // A button drawn by its caption art, or a titled one whose frame is missing: its words cover it.
        std::string words = captionWords(button->getNormalFile());
        // Caption art takes precedence over the title. Either way showWords draws nothing while
        // the button's frame is present.
        if (words.empty()) words = button->getTitleText();
        if (!words.empty()) showWords(*button, button->getNormalRenderer(), words, Look::WholeButton);
    }
    for (const auto& child : node->getChildren()) walk(child);
}

}  // namespace

// Names must match in full, directory included: "Image/ui_update_qrgx.png" is found, the bare file
// name is not. An empty result means the image is not a known caption.
std::string captionWords(const std::string& image) {
    static const std::pair<const char*, const char*> kWords[] = {
        {"ui_dl_bottonwz_zc.png", "注册"},       {"ui_dl_bottonwz_dl.png", "登录"},
        {"ui_cmbtwz_qx.png", "取消"},            {"ui_cmbtwz_qr.png", "确认"},
        {"ui_dl_bottonwz_ksdl.png", "快速登录"}, {"ui_dl_bottonwz_bdzh.png", "绑定账号"},
        {"ui_dl_bottonwz_jryx.png", "进入游戏"}, {"ui_dl_wzbt_zjdl.png", "最近登录"},
        {"ui_dl_fwqwz_xf.png", "新服"},          {"ui_dl_fwqwz_bm.png", "爆满"},
        {"ui_dl_fwqwz_wh.png", "维护"},          {"Image/ui_update_qrgx.png", "确认更新"},
        {"Image/ui_update_jsyx.png", "结束游戏"}, {"Image/Login/app_yqqhyw.png", "与QQ好友玩"},
        {"Image/Login/app_ywxhyw.png", "与微信好友玩"}};
    for (auto [name, words] : kWords)
        if (image == name) return words;
    return "";
}

void loadCaption(host::ui::ImageView& caption, const std::string& image, host::ui::TextureResType type) {
    // The texture is loaded first because showWords judges the art by the renderer as it stands
    // after loading.
    caption.loadTexture(image, type);
    showWords(caption, caption.getRenderer(), captionWords(image), lookOf(image));
}

host::ui::ImageViewPtr createCaption(const std::string& image, host::ui::TextureResType type) {
    auto caption = host::ui::ImageView::create();
    loadCaption(*caption, image, type);
    return caption;
}

// May run more than once over the same tree, as existing plates are reused; a null root is
// ignored.
void readableCaptions(const host::ui::WidgetPtr& root) {
    if (root) walk(root);
}

void setShown(const host::ui::WidgetPtr& w, bool shown) {
    // Lets callers pass the result of a widget lookup without testing it.
    if (!w) return;
    w->setVisible(shown);
    w->setTouchEnabled(shown);
}

}  // namespace loginui
