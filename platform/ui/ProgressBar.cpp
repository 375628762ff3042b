/*
 * Exposes a QProgressBar, which counts in int, through double properties. Writes are rounded by
 * whole and then checked against the bar's own range, so the bar is the only store and reads give
 * the rounded number.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/basic/RuntimeError.h"

#include <QProgressBar>
#include <cmath>

namespace ui {

namespace {

int whole(double value)
{
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(value));
}

} // namespace

ProgressBar::ProgressBar(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *ProgressBar::createWidget(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

void ProgressBar::copyDesign(const Control &) {}

double ProgressBar::Min() const { return as<QProgressBar>()->minimum(); }
double ProgressBar::Max() const { return as<QProgressBar>()->maximum(); }
double ProgressBar::Value() const { return as<QProgressBar>()->value(); }

void ProgressBar::setMin(double min)
{
    auto *bar = as<QProgressBar>();
    // The rounded value is compared, so with Max at 100 a Min of 99.6 counts as 100 and is
    // refused. This keeps Min strictly below Max.
    if (whole(min) >= bar->maximum())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    bar->setMinimum(whole(min));
}

void ProgressBar::setMax(double max)
{
    auto *bar = as<QProgressBar>();
    if (whole(max) <= bar->minimum())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    bar->setMaximum(whole(max));
}

void ProgressBar::setValue(double value)
{
    auto *bar = as<QProgressBar>();
    const int v = whole(value);
    if (v < bar->minimum() || v > bar->maximum())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    bar->setValue(v);
}

void ProgressBar::copyContent(const Control &other)
{
    const auto &o = static_cast<const ProgressBar &>(other);
    // Max goes first: for a source running from 200 to 300, setting Min to 200 while Max is still
    // 100 would throw.
    setMax(o.Max());
    setMin(o.Min());
}

} // namespace ui
