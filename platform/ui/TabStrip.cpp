/*
 * Keeps a list of Tab objects in step with the tabs of a QTabBar: the same position in both means
 * the same tab. Captions, tool tips and the selection live in the bar, and a Tab finds its place
 * there by searching the list for its own address. Callers count from 1, the list and the bar from
 * 0. Changes to the set of tabs run under m_updating, so that only a real choice raises Click.
 */
#include "platform/ui/TabStrip.h"

#include "platform/basic/RuntimeError.h"

#include <QTabBar>
#include <algorithm>

namespace ui {

namespace {

[[noreturn]] void outOfBounds()
{
    throw vb::RuntimeError(35600, QStringLiteral("Index out of bounds"));
}

} // namespace

// A tab that is not in the strip has position -1 and so reports 0.
int Tab::Index() const { return m_strip.position(*this) + 1; }
QString Tab::Caption() const { return m_strip.as<QTabBar>()->tabText(m_strip.position(*this)); }
void Tab::setCaption(const QString &caption) { m_strip.as<QTabBar>()->setTabText(m_strip.position(*this), caption); }
QString Tab::ToolTipText() const { return m_strip.as<QTabBar>()->tabToolTip(m_strip.position(*this)); }
void Tab::setToolTipText(const QString &text) { m_strip.as<QTabBar>()->setTabToolTip(m_strip.position(*this), text); }
bool Tab::Selected() const { return m_strip.as<QTabBar>()->currentIndex() == m_strip.position(*this); }

void Tab::setSelected(bool selected)
{
    // Writing false does nothing; a tab loses the selection when another one is selected.
    if (selected)
        m_strip.setSelectedItem(*this);
}

TabStrip::TabStrip(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

TabStrip::~TabStrip() = default;

QWidget *TabStrip::createWidget(QWidget *parent)
{
    auto *bar = new QTabBar(parent);
    bar->setExpanding(false);
    bar->setDrawBase(true);
    return bar;
}

void TabStrip::connectWidget(QObject *bridge)
{
    QObject::connect(as<QTabBar>(), &QTabBar::currentChanged, bridge, [this](int at) { currentChangedByWidget(at); });
    m_lastPosition = -1;
}

void TabStrip::release()
{
    Control::release();
    m_tabs.clear();
    m_lastPosition = -1;
}

int TabStrip::position(const Tab &tab) const
{
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].get() == &tab)
            return static_cast<int>(i);
    return -1;
}

Tab &TabStrip::AddTab(const QString &key, const QString &caption, int index)
{
    auto *bar = as<QTabBar>();
    // Keys are compared without regard to case, and tabs with an empty key may repeat.
    if (!key.isEmpty())
        for (const auto &t : m_tabs)
            if (t->Key().compare(key, Qt::CaseInsensitive) == 0)
                throw vb::RuntimeError(35602, QStringLiteral("Key is not unique in collection"));
    // A negative index appends. With three tabs, index 4 gives position 3 and also appends, while
    // 0 and 5 are out of bounds.
    const int at = index < 0 ? bar->count() : index - 1;
    if (at < 0 || at > bar->count())
        outOfBounds();
    // The list holds pointers, so a Tab reference handed out earlier stays valid when later
    // insertions move the elements.
    m_tabs.insert(m_tabs.begin() + at, std::unique_ptr<Tab>(new Tab(*this, key)));
    // The first tab is selected as it is added; that is no choice of the user's.
    m_updating = true;
    bar->insertTab(at, caption);
    m_updating = false;
    // Read again because an insertion at or before the current tab shifts its position, though the
    // same tab stays selected.
    m_lastPosition = bar->currentIndex();
    return *m_tabs[at];
}

Tab &TabStrip::Tabs(int index) const
{
    widget();
    if (index < 1 || index > static_cast<int>(m_tabs.size()))
        outOfBounds();
    return *m_tabs[index - 1];
}

Tab &TabStrip::Tabs(const QString &key) const
{
    widget();
    for (const auto &t : m_tabs)
        if (t->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *t;
    throw vb::RuntimeError(35601, QStringLiteral("Element not found"));
}

int TabStrip::TabCount() const
{
    widget();
    return static_cast<int>(m_tabs.size());
}

void TabStrip::RemoveTab(int index)
{
    auto *bar = as<QTabBar>();
    if (index < 1 || index > static_cast<int>(m_tabs.size()))
        outOfBounds();
    // Removing the current tab makes Qt select another, which must not count as a click.
    m_updating = true;
    bar->removeTab(index - 1);
    m_updating = false;
    // This deletes the Tab, so references to it end here.
    m_tabs.erase(m_tabs.begin() + (index - 1));
    m_lastPosition = bar->currentIndex();
}

void TabStrip::ClearTabs()
{
    auto *bar = as<QTabBar>();
    m_updating = true;
    while (bar->count())
        bar->removeTab(0);
    m_updating = false;
    m_tabs.clear();
    m_lastPosition = -1;
}

Tab &TabStrip::SelectedItem() const
{
    auto *bar = as<QTabBar>();
    // The bar has no current tab when it is empty, and -1 must not reach the list.
    if (bar->currentIndex() < 0)
        throw vb::RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_tabs[bar->currentIndex()];
}

void TabStrip::setSelectedItem(Tab &tab)
{
    auto *bar = as<QTabBar>();
    const int at = position(tab);
    // A tab of another strip is not found and is ignored, and selecting the current tab again
    // raises no Click.
    if (at < 0 || at == bar->currentIndex())
        return;
    // Click follows from the bar's currentChanged signal, as it does for a user's choice.
    bar->setCurrentIndex(at);
}

void TabStrip::currentChangedByWidget(int at)
{
    if (m_updating || at == m_lastPosition)
        return;
    // Updated before Click, so that a handler selecting another tab is compared with the new
    // position.
    m_lastPosition = at;
    raise(Click);
}

} // namespace ui
