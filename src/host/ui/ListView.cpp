/*
 * Keeps an ordered vector of items beside the inner container's child list and stands the items in
 * one column or row. Inserting or removing through the list changes both, then runs refreshView(),
 * which resizes the container and places the items afresh. An item can also leave the container
 * behind the list's back, so lookups prune the vector by parent before they use it. Touches go to
 * the scroll view first and are then traced up to the item they fell in.
 */
#include "host/ui/ListView.h"

#include <algorithm>

#include "host/ErrorBoundary.h"

namespace host::ui {

ListView::ListView() { direction_ = ScrollDirection::VERTICAL; }

void ListView::pushBackDefaultItem() {
    if (model_) pushBackCustomItem(model_->clone());
}

void ListView::insertDefaultItem(std::size_t index) {
    if (model_) insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(const WidgetPtr& item) { insertCustomItem(item, items_.size()); }

// Const so that plain lookups can call it: items_ is mutable and selected_ is reset through the
// cast. Indexes held from before a prune may no longer fit.
void ListView::prune() const {
    std::erase_if(items_, [this](const WidgetPtr& w) { return w->getParent() != inner_.get(); });
    if (selected_ >= static_cast<long>(items_.size())) const_cast<ListView*>(this)->selected_ = -1;
}

// The reference is to the live vector, which later calls may shrink; copy it before removing items
// in a loop.
const std::vector<WidgetPtr>& ListView::getItems() const {
    prune();
    return items_;
}

void ListView::removeChild(Node* child, bool cleanup) {
    // The item leaves items_ only in refreshView(), whose prune sees that its parent has changed.
    inner_->removeChild(child, cleanup);
    refreshView();
}

void ListView::insertCustomItem(const WidgetPtr& item, std::size_t index) {
    // getIndex() prunes, so an item detached elsewhere can come back while one still listed is
    // ignored. This has to precede the clamp, as pushBackCustomItem() may pass a size that counted
    // stale entries.
    if (!item || getIndex(item.get()) >= 0) return;
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<long>(index), item);
    inner_->addChild(item);
    refreshView();
}

void ListView::removeItem(std::size_t index) {
    prune();
    if (index >= items_.size()) return;
    // This copy keeps the item alive after the erase, until the container has let go of it.
    WidgetPtr item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    inner_->removeChild(item.get());
    if (selected_ >= static_cast<long>(items_.size())) selected_ = -1;
    refreshView();
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems(bool cleanup) {
    // Moving the items to a local leaves the list empty while they are detached, yet keeps each
    // alive for the loop.
    auto items = std::move(items_);
    items_.clear();
    for (auto& i : items) inner_->removeChild(i.get(), cleanup);
    selected_ = -1;
    refreshView();
}

WidgetPtr ListView::getItem(std::size_t index) const {
    prune();
    return index < items_.size() ? items_[index] : nullptr;
}

long ListView::getIndex(const Widget* item) const {
    prune();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<long>(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::setGravity(ListViewGravity gravity) {
    gravity_ = gravity;
    refreshView();
}

void ListView::setDirection(ScrollDirection d) {
    // A list runs one way only.
    direction_ = d == ScrollDirection::HORIZONTAL ? ScrollDirection::HORIZONTAL : ScrollDirection::VERTICAL;
    refreshView();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    refreshView();
}

void ListView::refreshView() {
    if (!inner_) return;
    prune();
    bool vertical = direction_ != ScrollDirection::HORIZONTAL;
    Size view = getContentSize();
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Size s = items_[i]->getContentSize();
        // The margin goes only between items, so three items add two margins.
        total += (vertical ? s.height : s.width) + (i ? margin_ : 0);
    }
    Size inner =
        vertical ? Size{view.width, std::max(total, view.height)} : Size{std::max(total, view.width), view.height};
    inner_->setContentSize(inner);
    // Example: view height 200, item heights 30 and 50, margin 10. The total of 90 is below 200,
    // so the container stays 200 high; the lower edges land at 170 and 110.
    float cursor = vertical ? inner.height : 0;  // top edge (vertical) or left edge (horizontal) of the next item
    for (auto& item : items_) {
        Size s = item->getContentSize();
        // With the anchor ignored, the position is the lower-left corner itself, hence a zero
        // offset.
        Vec2 a = item->isIgnoreAnchorPointForPosition() ? Vec2{} : item->getAnchorPoint();
        float x, y;
        if (vertical) {
            // Gravities meant for the other axis fall through to centring.
            float left = gravity_ == ListViewGravity::LEFT    ? 0
                         : gravity_ == ListViewGravity::RIGHT ? inner.width - s.width
                                                              : (inner.width - s.width) / 2;
            x = left + a.x * s.width;
            y = cursor - s.height + a.y * s.height;
            cursor -= s.height + margin_;
        } else {
            float bottom = gravity_ == ListViewGravity::BOTTOM ? 0
                           : gravity_ == ListViewGravity::TOP  ? inner.height - s.height
                                                               : (inner.height - s.height) / 2;
            x = cursor + a.x * s.width;
            y = bottom + a.y * s.height;
            cursor += s.width + margin_;
        }
        item->setPosition(x, y);
    }
    relayoutInner();
}

// Climbs from the touched widget, so a button nested in an item yields that item's index. A node
// that isn't a widget casts to null and matches nothing.
long ListView::itemIndexOf(const Widget* descendant) const {
    for (const Node* n = descendant; n && n != inner_.get(); n = n->getParent())
        if (auto i = getIndex(dynamic_cast<const Widget*>(n)); i >= 0) return i;
    return -1;
}

void ListView::interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) {
    // Read before the base class handles the touch, which may change the flag.
    bool wasDragging = dragging_;
    ScrollView::interceptTouch(type, sender, touch);
    long index = itemIndexOf(sender);
    if (index < 0) return;
    if (type == TouchEventType::BEGAN) {
        selected_ = index;
        emitListEvent(ListViewEventType::ON_SELECTED_ITEM_START);
    } else if (type == TouchEventType::ENDED && !wasDragging && sender->hitTest(touch.location)) {
        selected_ = index;
        emitListEvent(ListViewEventType::ON_SELECTED_ITEM_END);
    }
}

void ListView::emitListEvent(ListViewEventType type) {
    if (!listCallback_) return;
    // The list and the callback copy both outlive the call, even if the handler drops the list or
    // sets another listener.
    auto keep = shared_from_this();
    auto cb = listCallback_;
    guard("list view event", [&] { cb(this, type); });
}

void ListView::copySpecialProperties(const Widget& from) {
    ScrollView::copySpecialProperties(from);
    auto* l = dynamic_cast<const ListView*>(&from);
    if (!l) return;
    margin_ = l->margin_;
    gravity_ = l->gravity_;
    // The model is shared with the source list, not cloned.
    model_ = l->model_;
}

void ListView::copyClonedChildren(const Widget& from) {
    auto* l = dynamic_cast<const ListView*>(&from);
    if (!l) return;
    // Going through the insert path registers each clone in items_ as well as in the container.
    for (auto& item : l->items_) pushBackCustomItem(item->clone());
}

}  // namespace host::ui
