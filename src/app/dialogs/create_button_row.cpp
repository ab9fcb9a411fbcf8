/*
 * Builds the progress bar and the Create and Close row shared by the export dialogs, and ties a
 * dialog's busy state and progress bar to its job runner.
 */
#include "app/dialogs/create_button_row.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt_support/handler_guard.h"
#include "qt_support/job_runner.h"

namespace vantrel {

TCreateButtonRow AddCreateButtonRow(QDialog& dialog, QVBoxLayout& layout, std::function<void()> onCreate) {
    TCreateButtonRow row;
    row.ProBar = new QProgressBar(&dialog);
    row.ProBar->setObjectName("probar");
    row.ProBar->setTextVisible(false);
    layout.addWidget(row.ProBar);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    row.Create = new QPushButton("&Create", &dialog);
    row.Create->setObjectName("Button4");
    row.Create->setDefault(true);
    // The handler is moved into the connection, whose context is the dialog.
    QObject::connect(row.Create, &QPushButton::clicked, &dialog,
                     Guarded([onCreate = std::move(onCreate)](bool) { onCreate(); }));
    auto* close = new QPushButton("Close", &dialog);
    close->setObjectName("Button5");
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    bottom->addWidget(row.Create);
    bottom->addWidget(close);
    layout.addLayout(bottom);
    return row;
}

void ShowBusyUntilFinished(TJobRunner& job, QPushButton& create) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    create.setEnabled(false);
    // The connection is single-shot, so each call restores the cursor and re-enables Create once,
    // at the next Finished; each job needs its own call before it starts.
    QObject::connect(
        &job, &TJobRunner::Finished, &create,
        [&create] {
            QApplication::restoreOverrideCursor();
            create.setEnabled(true);
        },
        Qt::SingleShotConnection);
}

std::function<void(int maximum, int position)> ProgressOnGuiThread(QProgressBar& bar) {
    // Both numbers travel by copy, while the bar is held by reference, so it has to outlive every
    // posted update.
    return [&bar](int maximum, int position) {
        PostToGuiThread([&bar, maximum, position] {
            bar.setRange(0, maximum);
            bar.setValue(position);
        });
    };
}

}  // namespace vantrel
