// A list view: a scroll view whose items stand in a column (vertical) or a row (horizontal), from the
// top or the left edge, with a margin between them; the inner container grows to hold them. Items
// are laid out again at once whenever the list changes. A tap that ends on an item (not a drag)
// reports the item's index.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/ui/ScrollView.h"

namespace host::ui {

enum class ListViewGravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
enum class ListViewEventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };

class ListView : public ScrollView {
public:
    using EventCallback = std::function<void(ListView* sender, ListViewEventType type)>;

    ListView();
    static std::shared_ptr<ListView> create() { return std::make_shared<ListView>(); }
    const char* kind() const override { return "ListView"; }

    // The model that the default items are cloned from.
    void setItemModel(const WidgetPtr& model) { model_ = model; }
    const WidgetPtr& getItemModel() const { return model_; }
    void pushBackDefaultItem();
    void insertDefaultItem(std::size_t index);
    void pushBackCustomItem(const WidgetPtr& item);
    // An index past the end appends.
    void insertCustomItem(const WidgetPtr& item, std::size_t index);
    // Out-of-range indexes do nothing.
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems(bool cleanup = true);
    // Null when out of range.
    WidgetPtr getItem(std::size_t index) const;
    // Items taken out of the list some other way (removeFromParent, removeChild) are no longer items.
    const std::vector<WidgetPtr>& getItems() const;
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true) { removeAllItems(cleanup); }
    // Index of the item, or -1.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(ListViewGravity gravity);
    ListViewGravity getGravity() const { return gravity_; }
    void setDirection(ScrollDirection d);

    // Lays the items out again (after an item changed its size).
    void refreshView();

    void addEventListenerListView(EventCallback cb) { listCallback_ = std::move(cb); }
    // The item of the last tap, -1 before the first.
    long getCurSelectedIndex() const { return selected_; }

    void interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) override;

protected:
    void onSizeChanged() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void copyClonedChildren(const Widget& from) override;
    long itemIndexOf(const Widget* descendant) const;
    // Drops items that are no longer children of the inner container.
    void prune() const;
    void emitListEvent(ListViewEventType type);

    mutable std::vector<WidgetPtr> items_;
    WidgetPtr model_;
    float margin_ = 0;
    ListViewGravity gravity_ = ListViewGravity::CENTER_HORIZONTAL;
    long selected_ = -1;
    EventCallback listCallback_;
};
using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace host::ui
