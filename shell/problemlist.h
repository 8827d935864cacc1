// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QListWidget>

namespace shell {

// The problem list. An entry is chosen by the left button only; the action entry (printing)
// only by a whole left click, press and release on it, never by a drag passing over it. Nothing
// but choosing another entry takes the highlight off the chosen one.
class ProblemList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    // The entry that acts when chosen instead of showing a page; none until set.
    void setActionItem(const QListWidgetItem* item) { action_ = item; }

signals:
    // A left click on the entry already chosen, which chooses it again.
    void chosenAgain();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const QListWidgetItem* itemUnder(const QMouseEvent& event) const;

    const QListWidgetItem* action_ = nullptr;
    // The entry a left press landed on whose choice waits for the release.
    const QListWidgetItem* awaitingRelease_ = nullptr;
    // Whether the list itself saw the last left press.
    bool pressPassedOn_ = false;
};

}  // namespace shell
