// A check box: a background frame (its selected-background frame while pressed), a cross frame shown
// while selected, and disabled variants while not bright. A completed tap toggles the state and
// reports SELECTED or UNSELECTED; setSelectedState changes it without a report.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/ui/ImageSlot.h"
#include "host/ui/Widget.h"

namespace host::ui {

enum class CheckBoxEventType { SELECTED, UNSELECTED };

class CheckBox : public Widget {
public:
    using EventCallback = std::function<void(CheckBox* sender, CheckBoxEventType type)>;

    CheckBox();
    static std::shared_ptr<CheckBox> create() { return std::make_shared<CheckBox>(); }
    const char* kind() const override { return "CheckBox"; }

    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void setSelectedState(bool selected);
    bool getSelectedState() const { return selected_; }
    bool isSelected() const { return selected_; }
    void addEventListenerCheckBox(EventCallback cb) { eventCallback_ = std::move(cb); }

    Node* getBackgroundRenderer() const { return background_.getNode(); }
    Node* getCrossRenderer() const { return cross_.getNode(); }
    // The cross is shown.
    bool isCrossShown() const;

protected:
    void onSizeChanged() override { updateLook(); }
    void onPressStateChanged() override { updateLook(); }
    void onTapped() override;
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void updateLook();

    ImageSlot background_{this, kRendererZOrder};
    ImageSlot backgroundSelected_{this, kRendererZOrder + 1};
    ImageSlot backgroundDisabled_{this, kRendererZOrder + 2};
    ImageSlot cross_{this, kRendererZOrder + 3};
    ImageSlot crossDisabled_{this, kRendererZOrder + 4};
    bool selected_ = false;
    EventCallback eventCallback_;
};
using CheckBoxPtr = std::shared_ptr<CheckBox>;

}  // namespace host::ui
