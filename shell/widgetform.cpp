// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/widgetform.h"

#include "render/canvas.h"
#include "render/contrast.h"
#include "shell/pageview.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace shell {

namespace {

// The control kinds the rendering context leaves alone, as Qt has them:
// a horizontal QScrollBar is the horizontal scroll bar, a QTimer the timer,
// QLineEdit, QTextEdit, QPlainTextEdit and the spin boxes (QAbstractSpinBox) the text box,
// and a QFrame drawn as a horizontal or vertical line the line control.
ControlKind kindOf(const QObject& object)
{
    if (qobject_cast<const QTimer*>(&object))
        return ControlKind::Timer;
    if (const auto* bar = qobject_cast<const QScrollBar*>(&object); bar && bar->orientation() == Qt::Horizontal)
        return ControlKind::HorizontalScrollBar;
    if (qobject_cast<const QLineEdit*>(&object) || qobject_cast<const QTextEdit*>(&object)
        || qobject_cast<const QPlainTextEdit*>(&object) || qobject_cast<const QAbstractSpinBox*>(&object))
        return ControlKind::TextBox;
    if (const auto* frame = qobject_cast<const QFrame*>(&object);
        frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine))
        return ControlKind::LineControl;
    return ControlKind::Other;
}

struct WidgetControl : Form::Control {
    explicit WidgetControl(QWidget& w) : widget(w) { kind = kindOf(w); }
    void setBackColor(const QColor& c) override { WidgetForm::setBackColorOf(widget, c); }
    QWidget& widget;
};

// A timer has no colour.
struct TimerControl : Form::Control {
    TimerControl() { kind = ControlKind::Timer; }
    void setBackColor(const QColor&) override {}
};

}  // namespace

QColor WidgetForm::backColorOf(const QWidget& widget)
{
    if (const auto* view = qobject_cast<const PageView*>(&widget))
        return view->backColor();
    return widget.autoFillBackground() ? widget.palette().color(QPalette::Window) : QColor();
}

void WidgetForm::setBackColorOf(QWidget& widget, const QColor& c)
{
    if (auto* view = qobject_cast<PageView*>(&widget)) {
        view->setBackColor(c);
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, c);
    palette.setColor(QPalette::Base, c);
    // The theme's text colours stay where they can be read on the new colour; disabled text
    // keeps its faint look.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, render::readableOn(palette.color(group, role), c));
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QColor WidgetForm::backColor() const
{
    return backColorOf(widget_);
}

void WidgetForm::setBackColor(const QColor& c)
{
    setBackColorOf(widget_, c);
}

std::vector<Form::Control*> WidgetForm::controls()
{
    controls_.clear();
    for (QObject* child : widget_.children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            controls_.push_back(std::make_unique<WidgetControl>(*w));
        else if (qobject_cast<QTimer*>(child))
            controls_.push_back(std::make_unique<TimerControl>());
    }
    std::vector<Control*> out;
    for (const auto& c : controls_)
        out.push_back(c.get());
    return out;
}

}  // namespace shell
