#include "controls/FileDialog.h"

#include "controls/DialogColumns.h"
#include "controls/ErrorReport.h"

#include <QFileDialog>

void OpenFileDialog(QFileDialog* dialog, const QObject* context,
                    std::function<void(const QString& path)> chosen) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FitColumnsToHeadingsWhenShown(dialog);
    QObject::connect(dialog, &QDialog::finished, context,
                     ReportingErrors([dialog, chosen = std::move(chosen)](int result) {
                         const QStringList files = dialog->selectedFiles();
                         if (result == QDialog::Accepted && !files.isEmpty() && chosen)
                             chosen(files.constFirst());
                     }));
    dialog->open();
}

void OpenUrlDialog(QFileDialog* dialog, const QObject* context,
                   std::function<void(const QUrl& url)> chosen) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FitColumnsToHeadingsWhenShown(dialog);
    QObject::connect(dialog, &QDialog::finished, context,
                     ReportingErrors([dialog, chosen = std::move(chosen)](int result) {
                         const QList<QUrl> urls = dialog->selectedUrls();
                         if (result == QDialog::Accepted && !urls.isEmpty() && chosen)
                             chosen(urls.constFirst());
                     }));
    dialog->open();
}
