#pragma once

#include "platform/ui/Control.h"

#include <QIcon>
#include <memory>
#include <vector>

class QAction;

namespace ui {

class Toolbar;

enum ButtonStyleConstants { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4 };

/** One keyed button of a toolbar. */
class ToolbarButton {
public:
    const QString &Key() const { return m_key; }
    int Index() const;
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    QString Caption() const;
    void setCaption(const QString &caption);
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    // The pressed state of a check button.
    bool Value() const;
    void setValue(bool pressed);
    void setImage(const QIcon &image);
    int Style() const { return m_style; }

    // Presses the button as the user does (nothing when disabled or hidden).
    void click();
    QAction *action() const { return m_action; }

private:
    friend class Toolbar;
    ToolbarButton(Toolbar &bar, QString key, int style) : m_bar(bar), m_key(std::move(key)), m_style(style) {}

    Toolbar &m_bar;
    QString m_key;
    QString m_tag;
    QAction *m_action = nullptr;
    int m_style;
    bool m_enabled = true; // the action reports itself disabled while hidden
};

/**
 * A toolbar (QToolBar) of keyed buttons, reached by key (`Buttons("Save")`) or 1-based index. A press
 * raises ButtonClick with the button. On an MDI form it lies along the top edge.
 */
class Toolbar : public Control {
public:
    Toolbar(Form *form, QString name, int index = -1);
    ~Toolbar() override;

    // Adds a button at the end; error 35602 for a key already used (an empty key may repeat).
    ToolbarButton &AddButton(const QString &key, const QString &caption = {}, const QIcon &image = {},
                             int style = tbrDefault);
    // Error 35601 for a key that is not there, 35600 for an index out of range.
    ToolbarButton &Buttons(const QString &key) const;
    ToolbarButton &Buttons(int index) const;
    int ButtonCount() const;
    // Design property: the size of the button images in pixels.
    void setImageSize(int pixels);
    // Design property: captions beside (false) or below (true) the images.
    void setTextBelowImages(bool below);

    std::function<void(ToolbarButton &Button)> ButtonClick;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void release() override;

private:
    friend class ToolbarButton;

    std::vector<std::unique_ptr<ToolbarButton>> m_buttons;
};

} // namespace ui
