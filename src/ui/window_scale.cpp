// Scaling a dialog's font, places and sizes.
#include "ui/window_scale.h"

#include <QLayout>
#include <QWidget>
#include <cmath>

namespace {

const char* const BaseGeometry = "vestmoorBaseGeometry";
const char* const BaseMinimum = "vestmoorBaseMinimum";
const char* const BaseMaximum = "vestmoorBaseMaximum";
const char* const BaseFont = "vestmoorBaseFont";

int Scaled(int value, double factor)
{
    return int(std::lround(value * factor));
}

QSize Scaled(QSize size, double factor)
{
    // "No limit" stays no limit.
    auto one = [factor](int v) { return v >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : Scaled(v, factor); };
    return QSize(one(size.width()), one(size.height()));
}

template <typename T>
T Base(QWidget& widget, const char* name, const T& now)
{
    const QVariant stored = widget.property(name);
    if (stored.isValid())
        return stored.value<T>();
    widget.setProperty(name, QVariant::fromValue(now));
    return now;
}

// Whether a layout of the parent places this widget (then the layout sizes it from its font).
bool PlacedByLayout(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(&widget) >= 0;
}

void ScaleOne(QWidget& widget, double factor, bool top)
{
    const QSize minimum = Base(widget, BaseMinimum, widget.minimumSize());
    const QSize maximum = Base(widget, BaseMaximum, widget.maximumSize());
    const QRect geometry = Base(widget, BaseGeometry, widget.geometry());
    QFont font = Base(widget, BaseFont, widget.font());
    // A control's own font (an underlined label) keeps the window's size unless it sets one.
    if (top || (widget.testAttribute(Qt::WA_SetFont) && (font.resolveMask() & QFont::SizeResolved))) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * factor);
        else if (font.pixelSize() > 0)
            font.setPixelSize(Scaled(font.pixelSize(), factor));
        widget.setFont(font);
    }
    widget.setMinimumSize(Scaled(minimum, factor));
    widget.setMaximumSize(Scaled(maximum, factor));
    if (top)
        widget.resize(Scaled(geometry.size(), factor));
    else if (!PlacedByLayout(widget))
        widget.setGeometry(Scaled(geometry.x(), factor), Scaled(geometry.y(), factor),
                           Scaled(geometry.width(), factor), Scaled(geometry.height(), factor));
}

} // namespace

void ScaleWindow(QWidget& window, double factor)
{
    if (factor <= 0)
        return;
    // Nothing to do for a window never scaled and kept at its own size.
    if (factor == 1.0 && !window.property(BaseGeometry).isValid())
        return;
    // Every size is taken before the first is changed: a control's font follows the window's.
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (QWidget* widget : children + QList<QWidget*>{&window}) {
        Base(*widget, BaseMinimum, widget->minimumSize());
        Base(*widget, BaseMaximum, widget->maximumSize());
        Base(*widget, BaseGeometry, widget->geometry());
        Base(*widget, BaseFont, widget->font());
    }
    ScaleOne(window, factor, true);
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        ScaleOne(*child, factor, false);
    }
}
