// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/problemlist.h"

#include <QMouseEvent>

#include <utility>

namespace shell {

QItemSelectionModel::SelectionFlags ProblemList::selectionCommand(const QModelIndex& index, const QEvent*) const
{
    // No deselecting: not by a click beside the entries, nor by a Ctrl-click on the chosen one.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

const QListWidgetItem* ProblemList::itemUnder(const QMouseEvent& event) const
{
    return itemAt(event.position().toPoint());
}

void ProblemList::mousePressEvent(QMouseEvent* event)
{
    awaitingRelease_ = nullptr;
    pressPassedOn_ = false;
    if (event->button() != Qt::LeftButton)
        return;
    const QListWidgetItem* item = itemUnder(*event);
    if (item && (item == action_ || item == currentItem())) {
        awaitingRelease_ = item;
        return;
    }
    pressPassedOn_ = true;
    QListWidget::mousePressEvent(event);
}

void ProblemList::mouseMoveEvent(QMouseEvent* event)
{
    // A drag from a problem chooses the problems it passes, but never the action entry.
    if (event->buttons() & Qt::LeftButton && (!pressPassedOn_ || (action_ && itemUnder(*event) == action_)))
        return;
    QListWidget::mouseMoveEvent(event);
}

void ProblemList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (std::exchange(pressPassedOn_, false)) {
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    const QListWidgetItem* awaited = std::exchange(awaitingRelease_, nullptr);
    if (!awaited || itemUnder(*event) != awaited)
        return;
    if (awaited == currentItem())
        emit chosenAgain();
    else
        setCurrentRow(row(awaited));
}

void ProblemList::mouseDoubleClickEvent(QMouseEvent*)
{
    // The first click of the two has chosen the entry; the second chooses nothing more.
}

}  // namespace shell
