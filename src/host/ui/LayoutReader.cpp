/*
 * Turns a JSON layout into a widget tree. load resolves the path, takes the parsed document from a
 * cache or reads and parses it, and hands it to buildDocument; loadFromString skips the cache.
 * Builder then walks the objects recursively, with a Reader per object to check field types and
 * report wrong ones by their place in the file. Bad fields are reported and passed over, and a
 * document that cannot be used gives an empty panel.
 */
#include "host/ui/LayoutReader.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "host/FileUtils.h"
#include "host/HostLog.h"
#include "host/JsonNumber.h"
#include "host/JsonReader.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/Button.h"
#include "host/ui/CheckBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/ListView.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"
#include "host/ui/TextBMFont.h"
#include "host/ui/TextField.h"

namespace host::ui {

namespace {

using json = nlohmann::json;
using DocPtr = std::shared_ptr<const json>;

// Holds parsed documents, not widgets, so each load builds a new tree. Documents are const and
// shared: one being built from stays alive even if the cache is cleared meanwhile.
struct State {
    std::unordered_map<std::string, DocPtr> cache;
};
State& state() {
    static State s;
    return s;
}

// Every report of a layout names the file and, for a part of it, the JSON pointer of that part.
void logWarning(const std::string& source, const std::string& what) { JsonReader("layout", source).bad("", what); }
void logWarning(const std::string& source, const std::string& pointer, const std::string& what) {
    JsonReader("layout", source).bad(pointer, what);
}

// Reads one widget object; reports fields of the wrong type with the widget's place in the tree.
class Reader {
public:
    // obj and source are kept by reference and must outlive the Reader; where is copied.
    Reader(const json& obj, const std::string& source, const std::string& where)
        : obj_(obj), source_(source), where_(where) {}

    // Gives null only for a missing key. A JSON null counts as present, so the typed getters
    // report it as a wrong type.
    const json* field(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    void wrong(const char* key, const char* expected) const {
        logWarning(source_, jsonPointer(where_, key), std::string("ignored (expected ") + expected + ")");
    }

    // Like the other getters, this returns true only when the key is there with a usable value. A
    // missing key is silent, a wrong one is reported, and callers apply the value only on true.
    bool number(const char* key, float& out) const {
        const json* v = field(key);
        if (!v) return false;
        if (!jsonFloat(*v, out)) return wrong(key, "a number"), false;
        return true;
    }
    bool integer(const char* key, int& out) const {
        const json* v = field(key);
        if (!v) return false;
        // A number written as 3.0 is a float to the JSON library and is refused here.
        if (!v->is_number_integer()) return wrong(key, "an integer"), false;
        auto n = v->get<long long>();
        // The check runs on the wide value before narrowing: 3000000000 is above the limit of
        // 2147483647 and is reported instead of being cut down.
        if (n < INT32_MIN || n > INT32_MAX) return wrong(key, "an integer in range"), false;
        out = static_cast<int>(n);
        return true;
    }
    bool boolean(const char* key, bool& out) const {
        const json* v = field(key);
        if (!v) return false;
        if (!v->is_boolean()) return wrong(key, "true or false"), false;
        out = v->get<bool>();
        return true;
    }
    bool text(const char* key, std::string& out) const {
        const json* v = field(key);
        if (!v) return false;
        if (!v->is_string()) return wrong(key, "a string"), false;
        out = v->get<std::string>();
        return true;
    }
    // The array must have exactly n entries. A bad entry can leave the earlier ones already
    // written to out, so callers pass a local array and copy it on only after success.
    bool numbers(const char* key, float* out, std::size_t n, const char* expected) const {
        const json* v = field(key);
        if (!v) return false;
        if (!v->is_array() || v->size() != n) return wrong(key, expected), false;
        for (std::size_t i = 0; i < n; ++i)
            if (!jsonFloat((*v)[i], out[i])) return wrong(key, expected), false;
        return true;
    }
    bool vec2(const char* key, Vec2& out) const {
        float f[2];
        if (!numbers(key, f, 2, "[x, y]")) return false;
        out = {f[0], f[1]};
        return true;
    }
    bool size(const char* key, Size& out) const {
        float f[2];
        if (!numbers(key, f, 2, "[width, height]")) return false;
        // One negative side refuses the whole pair; zero is accepted.
        if (f[0] < 0 || f[1] < 0) return wrong(key, "a size not below zero"), false;
        out = {f[0], f[1]};
        return true;
    }
    bool rect(const char* key, Rect& out) const {
        float f[4];
        if (!numbers(key, f, 4, "[x, y, width, height]")) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    bool byte(const char* key, std::uint8_t& out) const {
        float f;
        if (!number(key, f)) return false;
        // Out-of-range numbers are clamped without a report and fractions are cut: 300 gives 255,
        // -5 gives 0 and 127.9 gives 127.
        out = static_cast<std::uint8_t>(std::clamp(f, 0.0f, 255.0f));
        return true;
    }
    bool colour(const char* key, Color3B& out) const {
        float f[3];
        if (!numbers(key, f, 3, "[r, g, b]")) return false;
        // Each channel is clamped the same way as in byte.
        auto c = [](float x) { return static_cast<std::uint8_t>(std::clamp(x, 0.0f, 255.0f)); };
        out = {c(f[0]), c(f[1]), c(f[2])};
        return true;
    }
    // One of the names; the index of the match.
    bool choice(const char* key, std::initializer_list<const char*> names, int& out) const {
        std::string s;
        if (!text(key, s)) return false;
        int i = 0;
        for (const char* n : names) {
            // The comparison is exact, including case: with left, center and right, "center" gives
            // 1 and "Center" is reported.
            if (s == n) return out = i, true;
            ++i;
        }
        wrong(key, "one of the documented names");
        return false;
    }

    const json& obj_;
    const std::string& source_;
    std::string where_;
};

// Builds the tree of one document. resType_ belongs to the widget being built at the moment and is
// overwritten by each nested build call; atlases_ is shared by the whole tree.
class Builder {
public:
    explicit Builder(std::string source) : source_(std::move(source)) {}

    // inherited: how the parent reads image names; children read theirs the same way unless they say.
    WidgetPtr build(const json& obj, const std::string& where, int depth,
                    TextureResType inherited = TextureResType::LOCAL) {
        Reader r(obj, source_, where);
        // text leaves this default alone when the field is missing or not a string.
        std::string type = "Panel";
        r.text("type", type);
        WidgetPtr w = make(type, r);
        // The parent's way of reading image names is only the start value; an atlas and then an
        // explicit resType can change it.
        resType_ = inherited;
        std::string atlas;
        if (r.text("atlas", atlas)) {
            // The atlas is loaded before applyType, since the widget's images may name its frames.
            loadAtlas(atlas);
            resType_ = TextureResType::PLIST;
        }
        int rt;
        // An explicit choice is read last and so wins over the atlas: "file" is index 0 and gives
        // LOCAL even when an atlas was named.
        if (r.choice("resType", {"file", "frame"}, rt)) resType_ = rt ? TextureResType::PLIST : TextureResType::LOCAL;

        // Type fields come before common ones. Loading art can set the widget's size, and an
        // explicit "size" in applyCommon must have the last word.
        applyType(*w, r);
        applyCommon(*w, r);
        // The children's build calls overwrite resType_, so each child is given this saved copy;
        // otherwise a child would inherit from the sibling before it.
        const TextureResType mine = resType_;

        if (const json* ch = r.field("children")) {
            if (!ch->is_array()) {
                // The widget itself is kept, just without children.
                r.wrong("children", "an array");
            } else if (depth + 1 >= kMaxLayoutDepth) {
                // The root has depth 0. With a limit of 3, widgets at depths 0, 1 and 2 are built,
                // and a widget at depth 2 has its whole children array skipped.
                logWarning(source_, jsonPointer(where, "children"),
                           "deeper than " + std::to_string(kMaxLayoutDepth) + " widgets, skipped");
            } else {
                for (std::size_t i = 0; i < ch->size(); ++i) {
                    // The index is the position in the file, so reports stay right after skipped
                    // entries; the first child of the root is /root/children/0.
                    std::string at = jsonPointer(jsonPointer(where, "children"), i);
                    const json& c = (*ch)[i];
                    if (!c.is_object()) {
                        logWarning(source_, at, "not a widget object, skipped");
                        continue;
                    }
                    WidgetPtr child = build(c, at, depth + 1, mine);
                    // The child is complete by now, with its own children and its zOrder, which
                    // addChild reads.
                    addChild(*w, child);
                }
            }
        }
        return w;
    }

private:
    // Some types have two names. An unknown one is reported but still gives a panel, so its common
    // fields and children are not lost.
    WidgetPtr make(const std::string& type, const Reader& r) {
        if (type == "Panel" || type == "Layout") return Layout::create();
        if (type == "Widget") return Widget::create();
        if (type == "Button") return Button::create();
        if (type == "ImageView") return ImageView::create();
        if (type == "Text" || type == "Label") return Text::create();
        if (type == "TextAtlas" || type == "LabelAtlas") return TextAtlas::create();
        if (type == "TextBMFont" || type == "LabelBMFont") return TextBMFont::create();
        if (type == "LoadingBar") return LoadingBar::create();
        if (type == "ScrollView") return ScrollView::create();
        if (type == "ListView") return ListView::create();
        if (type == "TextField") return TextField::create();
        if (type == "CheckBox") return CheckBox::create();
        logWarning(source_, jsonPointer(r.where_, "type"), "unknown type \"" + type + "\", built as a panel");
        return Layout::create();
    }

    void loadAtlas(const std::string& atlas) {
        // insert reports true only for a name not seen before in this tree, so widgets naming the
        // same atlas load it once. Another document has its own Builder and asks again.
        if (atlases_.insert(atlas).second) SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    }

    static void addChild(Widget& parent, const WidgetPtr& child) {
        int z = child->getLocalZOrder();
        // ListView is tested first because a list is also a ScrollView. Its items are appended in
        // file order, and zOrder is not passed on.
        if (auto* list = dynamic_cast<ListView*>(&parent))
            list->pushBackCustomItem(child);
        else if (auto* scroll = dynamic_cast<ScrollView*>(&parent))
            scroll->addChild(child, z);
        else
            parent.addChild(child, z);
    }

    // Applies the fields that belong to the widget's class. Within a branch the order matters:
    // settings that decide how art is built go in before the image names.
    void applyType(Widget& w, const Reader& r) {
        bool scale9 = false;
        Rect insets;
        // These two flags tell a valid field from a missing one, so that defaults are not forced
        // on the widget.
        bool has9 = r.boolean("scale9", scale9);
        bool hasInsets = r.rect("capInsets", insets);
        std::string s;
        float f;
        Color3B c;

        if (auto* sv = dynamic_cast<ScrollView*>(&w)) {
            // Scroll and list views first: they are panels too.
            int d;
            if (r.choice("direction", {"none", "vertical", "horizontal", "both"}, d)) {
                // The index is cast straight to the enum, so the names must stay in the enum's
                // order.
                auto dir = static_cast<ScrollDirection>(d);
                if (auto* lv = dynamic_cast<ListView*>(sv))
                    lv->setDirection(dir);
                else
                    sv->setDirection(dir);
            }
            bool b;
            if (r.boolean("bounce", b)) sv->setBounceEnabled(b);
            if (auto* lv = dynamic_cast<ListView*>(sv)) {
                if (r.number("itemsMargin", f)) lv->setItemsMargin(f);
                int g;
                if (r.choice("gravity", {"left", "right", "center", "top", "bottom"}, g)) {
                    // Here a table links names to enum values. Both lists must change together:
                    // "top" is index 3 and picks the fourth entry.
                    static constexpr ListViewGravity kG[] = {ListViewGravity::LEFT, ListViewGravity::RIGHT,
                                                             ListViewGravity::CENTER_HORIZONTAL, ListViewGravity::TOP,
                                                             ListViewGravity::BOTTOM};
                    lv->setGravity(kG[g]);
                }
            }
        }
        // This starts a new chain instead of an else, so that scroll and list views also get the
        // panel fields.
        if (auto* l = dynamic_cast<Layout*>(&w)) {
            if (r.colour("backgroundColour", c)) {
                // Giving a colour is enough to switch the background on. An opacity alone is
                // stored but leaves the type as it was.
                l->setBackGroundColorType(LayoutBackGroundColorType::SOLID);
                l->setBackGroundColor(c);
            }
            std::uint8_t o;
            if (r.byte("backgroundOpacity", o)) l->setBackGroundColorOpacity(o);
            if (has9 || hasInsets) {
                // Both settings precede the image name, so the image is built once in its final
                // form.
                l->setBackGroundImageScale9Enabled(scale9);
                l->setBackGroundImageCapInsets(insets);
            }
            if (r.text("backgroundImage", s)) l->setBackGroundImage(s, resType_);
            bool clip;
            if (r.boolean("clipping", clip)) l->setClippingEnabled(clip);
        } else if (auto* b = dynamic_cast<Button*>(&w)) {
            // With scale9 already on, loadTextures does not take the button's size from the normal
            // image.
            if (has9) b->setScale9Enabled(scale9);
            if (hasInsets) b->setCapInsets(insets);
            std::string normal, pressed, disabled;
            r.text("normal", normal);
            r.text("pressed", pressed);
            r.text("disabled", disabled);
            // A missing field passes an empty name, which leaves that slot empty; the button then
            // shows its normal frame in that state.
            b->loadTextures(normal, pressed, disabled, resType_);
            if (r.text("titleFont", s)) b->setTitleFontName(s);
            if (r.number("titleFontSize", f)) b->setTitleFontSize(f);
            if (r.colour("titleColour", c)) b->setTitleColor(c);
            if (r.text("title", s)) b->setTitleText(s);
            bool pa;
            if (r.boolean("pressedAction", pa)) b->setPressedActionEnabled(pa);
        } else if (auto* iv = dynamic_cast<ImageView*>(&w)) {
            if (has9) iv->setScale9Enabled(scale9);
            if (hasInsets) iv->setCapInsets(insets);
            if (r.text("image", s)) iv->loadTexture(s, resType_);
        } else if (auto* t = dynamic_cast<Text*>(&w)) {
            if (r.text("font", s)) t->setFontName(s);
            if (r.number("fontSize", f)) t->setFontSize(f);
            Size area;
            if (r.size("areaSize", area)) t->setTextAreaSize(area);
            int a;
            if (r.choice("hAlign", {"left", "center", "right"}, a))
                t->setTextHorizontalAlignment(static_cast<TextHAlignment>(a));
            if (r.choice("vAlign", {"top", "center", "bottom"}, a))
                t->setTextVerticalAlignment(static_cast<TextVAlignment>(a));
            if (r.text("text", s)) t->setString(s);
        } else if (auto* ta = dynamic_cast<TextAtlas*>(&w)) {
            std::string map, start = "0", txt;
            int iw = 0, ih = 0;
            r.text("charMap", map);
            r.integer("itemWidth", iw);
            r.integer("itemHeight", ih);
            r.text("startChar", start);
            r.text("text", txt);
            // The atlas text is set in one call after all fields are read. Missing fields go in as
            // empty text, zero sizes or a start character of "0".
            ta->setProperty(txt, map, iw, ih, start);
        } else if (auto* bm = dynamic_cast<TextBMFont*>(&w)) {
            if (r.text("fnt", s)) bm->setFntFile(s);
            if (r.text("text", s)) bm->setString(s);
        } else if (auto* lb = dynamic_cast<LoadingBar*>(&w)) {
            if (has9) lb->setScale9Enabled(scale9);
            if (hasInsets) lb->setCapInsets(insets);
            if (r.text("image", s)) lb->loadTexture(s, resType_);
            int d;
            if (r.choice("direction", {"left", "right"}, d)) lb->setDirection(static_cast<LoadingBarDirection>(d));
            if (r.number("percent", f)) lb->setPercent(f);
        } else if (auto* tf = dynamic_cast<TextField*>(&w)) {
            if (r.text("font", s)) tf->setFontName(s);
            if (r.number("fontSize", f)) tf->setFontSize(f);
            if (r.text("placeholder", s)) tf->setPlaceHolder(s);
            bool pw;
            if (r.boolean("password", pw)) tf->setPasswordEnabled(pw);
            int n;
            // A negative length is caught before the cast, which would turn -1 into a huge
            // unsigned limit.
            if (r.integer("maxLength", n)) {
                if (n < 0)
                    r.wrong("maxLength", "a length not below zero");
                else
                    tf->setMaxLength(static_cast<std::size_t>(n));
            }
            // The text goes in last, after password mode and length limit are in place.
            if (r.text("text", s)) tf->setString(s);
        } else if (auto* cb = dynamic_cast<CheckBox*>(&w)) {
            std::string bg, bgSel, cross, bgDis, crossDis;
            r.text("background", bg);
            r.text("backgroundSelected", bgSel);
            r.text("cross", cross);
            r.text("backgroundDisabled", bgDis);
            r.text("crossDisabled", crossDis);
            cb->loadTextures(bg, bgSel, cross, bgDis, crossDis, resType_);
            bool sel;
            // This sets the state without calling a listener.
            if (r.boolean("selected", sel)) cb->setSelectedState(sel);
        }
    }

    // Applies the fields shared by all types, after the type's own. A field that is absent or
    // wrong leaves the widget's current value.
    void applyCommon(Widget& w, const Reader& r) {
        int i;
        float f;
        bool b;
        std::string s;
        Vec2 v;
        Size sz;
        Color3B c;
        std::uint8_t o;
        if (r.integer("tag", i)) w.setTag(i);
        if (r.text("name", s)) w.setName(s);
        if (r.integer("zOrder", i)) w.setLocalZOrder(i);
        // These text widgets are not given a size from the file. The field is still read first, so
        // a malformed one is reported.
        bool measured = dynamic_cast<Text*>(&w) || dynamic_cast<TextAtlas*>(&w) || dynamic_cast<TextBMFont*>(&w);
        if (r.size("size", sz) && !measured) {
            // The widget must stop following its content before it gets a fixed size; for images
            // this is also what makes them stretch.
            w.ignoreContentAdaptWithSize(false);
            w.setSize(sz);
        }
        if (auto* sv = dynamic_cast<ScrollView*>(&w); sv && r.size("innerSize", sz)) {
            if (auto* lv = dynamic_cast<ListView*>(sv))
                lv->refreshView();  // a list sizes its inner container from its items
            else
                sv->setInnerContainerSize(sz);
        }
        if (r.vec2("anchor", v)) w.setAnchorPoint(v);
        if (r.vec2("position", v)) w.setPosition(v);
        // Scale has two forms: 2 scales both axes and [2, 1] only the width. Any other value falls
        // to the array check, whose report names both forms.
        if (const json* sc = r.field("scale")) {
            float xy[2];
            if (sc->is_number()) {
                if (r.number("scale", xy[0])) w.setScale(xy[0]);
            } else if (r.numbers("scale", xy, 2, "a number or [sx, sy]"))
                w.setScale(xy[0], xy[1]);
        }
        if (r.number("rotation", f)) w.setRotation(f);
        if (r.byte("opacity", o)) w.setOpacity(o);
        if (r.colour("colour", c)) w.setColor(c);
        if (r.boolean("visible", b)) w.setVisible(b);
        if (r.boolean("touchEnabled", b)) w.setTouchEnabled(b);
        if (r.boolean("bright", b)) w.setBright(b);
    }

    std::string source_;
    TextureResType resType_ = TextureResType::LOCAL;
    std::set<std::string> atlases_;
};

// Stands in for a layout that cannot be loaded, so callers get a widget and not null.
WidgetPtr emptyRoot() { return Layout::create(); }

WidgetPtr buildDocument(const json& doc, const std::string& source) {
    // The checks run left to right: indexing a const JSON object needs the key to exist, so
    // contains comes before doc["root"].
    if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
        logWarning(source, "no \"root\" widget object; an empty panel stands in");
        return emptyRoot();
    }
    return Builder(source).build(doc["root"], "/root", 0);
}

// Gives null for damaged text. With exceptions off the parser returns a discarded value, which has
// to be tested before use.
DocPtr parse(const std::string& text, const std::string& source) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        logWarning(source, "damaged (not JSON); an empty panel stands in");
        return nullptr;
    }
    return std::make_shared<const json>(std::move(doc));
}

}  // namespace

namespace LayoutReader {

// The cache is keyed by the resolved path, so two names for the same file share one document,
// while reports use the path as the caller gave it.
WidgetPtr load(const std::string& path) {
    auto& fu = FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(path);
    if (full.empty()) {
        logWarning(path, "file not found; an empty panel stands in");
        return emptyRoot();
    }
    auto& cache = state().cache;
    DocPtr doc;
    if (auto it = cache.find(full); it != cache.end()) {
        // A hit does not read the file again; changes on disk show only after clearCache.
        doc = it->second;
    } else {
        auto text = fu.getStringFromFile(full);
        if (!text) {
            logWarning(path, "file cannot be read; an empty panel stands in");
            return emptyRoot();
        }
        doc = parse(*text, path);
        if (!doc) return emptyRoot();
        // Only text that parsed is kept, so a damaged file is read again next time. Valid JSON
        // without a root is cached, and each load of it reports the missing root.
        cache.emplace(full, doc);
    }
    return buildDocument(*doc, path);
}

// sourceName serves only to label reports; the text is parsed anew on each call.
WidgetPtr loadFromString(const std::string& text, const std::string& sourceName) {
    DocPtr doc = parse(text, sourceName);
    return doc ? buildDocument(*doc, sourceName) : emptyRoot();
}

// Widgets already built are not touched; only the parsed documents are released.
void clearCache() { state().cache.clear(); }
std::size_t cachedCount() { return state().cache.size(); }

}  // namespace LayoutReader
}  // namespace host::ui
