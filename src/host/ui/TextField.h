// A one-line text box. A tap attaches it to the platform's text input (host/ui/TextInput.h); typed
// text arrives through insertText and deleteBackward. With a maximum length the text holds at most
// that many characters (UTF-8 code points; a character is never cut), whether typed or set. Bytes that
// are not well-formed UTF-8 are dropped. In password mode the label shows one mask per character
// while getString returns the text. The placeholder shows while the text is empty. While the field
// takes the typing a blinking caret stands where the next character goes: after the text, or before
// the placeholder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/Label.h"
#include "host/ui/Widget.h"

namespace host::ui {

enum class TextFieldEventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };

class TextField : public Widget {
public:
    using EventCallback = std::function<void(TextField* sender, TextFieldEventType type)>;

    TextField();
    ~TextField() override;
    static std::shared_ptr<TextField> create() { return std::make_shared<TextField>(); }
    static std::shared_ptr<TextField> create(const std::string& placeholder, const std::string& font, float fontSize);
    const char* kind() const override { return "TextField"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setText(const std::string& text) { setString(text); }
    const std::string& getStringValue() const { return text_; }
    // Characters (code points) of the text.
    std::size_t getStringLength() const;

    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(Color3B c);
    void setTextColor(Color3B c);
    void setFontName(const std::string& font);
    void setFontSize(float size);

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // Also enables the limit when n > 0.
    void setMaxLength(std::size_t n);
    std::size_t getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& mask);
    // A box of several lines: the text wraps at that width (0, the default, keeps one line) and the
    // caret follows the end of its last line.
    void setWrapWidth(float width);
    float getWrapWidth() const { return label_->getDimensions().width; }

    // Typing: attach starts the platform's text input (detaching any other field), detach ends it.
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const;
    // Inserts at the end what fits under the maximum length; "\n" ends the typing.
    void insertText(const std::string& utf8);
    void deleteBackward();

    void addEventListenerTextField(EventCallback cb) { eventCallback_ = std::move(cb); }

    Label* getRenderer() const { return label_.get(); }
    // The caret: shown (blinking) while the field takes the typing; its node is in the field's space.
    bool isCaretShown() const { return caretOn_; }
    Node* getCaret() const { return caret_.get(); }
    static constexpr float kCaretBlinkSeconds = 0.5f;
    // What the label shows: the placeholder, the text, or the mask.
    const std::string& getDisplayedText() const { return label_->getString(); }

    void onExit() override;

protected:
    void onSizeChanged() override;
    void onTapped() override { attachWithIME(); }
    WidgetPtr createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& from) override;
    void updateLabel();
    void emitEvent(TextFieldEventType type);
    // Shows or hides the caret as the attachment stands, placed at the end of the shown text.
    void refreshCaret();

    std::shared_ptr<Label> label_;
    std::string text_;
    std::string placeholder_;
    std::string mask_ = "*";
    Color3B textColor_{255, 255, 255};
    Color3B placeholderColor_{166, 166, 166};
    bool maxLengthEnabled_ = false;
    std::size_t maxLength_ = 0;
    bool password_ = false;
    EventCallback eventCallback_;
    NodePtr caret_;
    bool caretOn_ = false;
};
using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace host::ui
