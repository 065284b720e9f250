// EditBox: a single-line text field over a nine-slice background, with a placeholder, a
// maximum length in code points, and a delegate told of every change. Text arrives one
// code point at a time (the keyboard, the runner, testing::typeText).
#pragma once

#include <string>

#include "ui/Widget.h"

namespace pf {
class Label;
}

namespace pf::ui {

class EditBox;
class NineSlice;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) = 0;
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    virtual void editBoxReturn(EditBox* box) = 0;
};

enum class InputMode { Any, Email, Numeric, Phone, Url, Decimal, SingleLine };
enum class InputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAll, Plain };
enum class ReturnType { Default, Done, Send, Search, Go, Next };

class EditBox : public Widget {
public:
    // background may be null (no picture); it is retained as a child.
    static EditBox* create(const Size& size, NineSlice* background = nullptr) {
        return createObject<EditBox>(size, background);
    }

    bool init() override;
    virtual bool init(const Size& size, NineSlice* background);

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* delegate() const { return delegate_; }

    // Replaces the text (cut to the maximum length); the delegate is not told.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setFont(const std::string& font, float size);
    void setFontColor(const Rgba& color);
    void setTextColor(const Rgba& color) { setFontColor(color); }
    void setPlaceholder(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& font, float size);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(const Rgba& color);
    // In code points; 0 or less: no limit. A shorter limit cuts the text.
    void setMaxLength(int codePoints);
    int maxLength() const { return maxLength_; }
    void setReturnType(ReturnType t) { returnType_ = t; }
    ReturnType returnType() const { return returnType_; }
    void setInputMode(InputMode m) { inputMode_ = m; }
    InputMode inputMode() const { return inputMode_; }
    void setInputFlag(InputFlag f);
    InputFlag inputFlag() const { return inputFlag_; }

    // ---- Editing ----
    bool isEditing() const { return editing_; }
    // The box the keyboard types into now (null when none): the runner's typing goes there.
    static EditBox* focused();
    // Opens the keyboard (also on a tap); the delegate's did-begin follows.
    void beginEditing();
    // Types one code point (UTF-8 text of it); false when refused (full, not editing, or a
    // line break, which presses return instead).
    bool typeCodePoint(const std::string& codePoint);
    void deleteBackward();
    // The return key: editBoxReturn, then the editing ends.
    void pressReturn();
    void endEditing();
    // What the field shows: the text (masked for passwords) or the placeholder.
    std::string shownText() const;
    Label* textLabel() const { return label_; }

    // Leaving the screen closes the keyboard.
    void onExit() override;
    std::string describe() const override;

public:
    EditBox() = default;

protected:
    ~EditBox() override;
    Widget* createCloneInstance() const override { return nullptr; }
    void refreshLabel();

private:
    EditBoxDelegate* delegate_ = nullptr;
    NineSlice* background_ = nullptr;  // child
    Label* label_ = nullptr;           // child
    std::string text_;
    std::string placeholder_;
    std::string font_;
    float fontSize_ = 20.f;
    std::string placeholderFont_;
    float placeholderFontSize_ = 20.f;
    Rgba textColor_ = Rgba::White;
    Rgba placeholderColor_ = Rgba(166, 166, 166, 255);
    int maxLength_ = 0;
    ReturnType returnType_ = ReturnType::Default;
    InputMode inputMode_ = InputMode::SingleLine;
    InputFlag inputFlag_ = InputFlag::InitialCapsAll;
    bool editing_ = false;
};

}  // namespace pf::ui
