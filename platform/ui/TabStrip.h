#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <vector>

namespace ui {

class TabStrip;

/** One tab of a tab strip: its key, caption and 1-based index. */
class Tab {
public:
    const QString &Key() const { return m_key; }
    int Index() const;
    QString Caption() const;
    void setCaption(const QString &caption);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    bool Selected() const;
    // Selecting a tab that is not selected raises the strip's Click.
    void setSelected(bool selected);

private:
    friend class TabStrip;
    Tab(TabStrip &strip, QString key) : m_strip(strip), m_key(std::move(key)) {}

    TabStrip &m_strip;
    QString m_key;
    QString m_tag;
};

/**
 * A tab strip (QTabBar) of keyed tabs. It holds no controls: the form shows the frames of the chosen
 * tab in its Click handler. A change of the selected tab, by the user or by code, raises Click.
 */
class TabStrip : public Control {
public:
    TabStrip(Form *form, QString name, int index = -1);
    ~TabStrip() override;

    // Adds a tab at the end (or before the 1-based `index`); error 35602 for a key already used.
    Tab &AddTab(const QString &key, const QString &caption, int index = -1);
    // The tab by 1-based index (error 35600) or by key (error 35601).
    Tab &Tabs(int index) const;
    Tab &Tabs(const QString &key) const;
    int TabCount() const;
    void RemoveTab(int index);
    void ClearTabs();
    Tab &SelectedItem() const;
    void setSelectedItem(Tab &tab);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    void release() override;

private:
    friend class Tab;
    int position(const Tab &tab) const;
    void currentChangedByWidget(int position);

    std::vector<std::unique_ptr<Tab>> m_tabs;
    int m_lastPosition = -1;
    bool m_updating = false;
};

} // namespace ui
