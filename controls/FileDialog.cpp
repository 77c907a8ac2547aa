/*
 * Opens Qt file dialogs without blocking and passes the first pick to a callback. Both public
 * functions run one template and differ only in the member function that reads the answer, as
 * paths or as URLs. The connection is made before the dialog opens, and the callback runs later
 * from its finished signal.
 */
#include "controls/FileDialog.h"

#include "controls/DialogColumns.h"
#include "controls/ErrorReport.h"

#include <QFileDialog>

namespace {
// Opens the dialog and hands the first of its answers (read by `answers`) to
// `chosen` once it is accepted.
template <typename TAnswer>
void OpenAsking(QFileDialog* dialog, const QObject* context,
                std::function<void(const TAnswer&)> chosen,
                QList<TAnswer> (QFileDialog::*answers)() const) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FitColumnsToHeadingsWhenShown(dialog);
    QObject::connect(dialog, &QDialog::finished, context,
                     ReportingErrors([dialog, chosen = std::move(chosen), answers](int result) {
                         const QList<TAnswer> picked = (dialog->*answers)();
                         // The finished signal also comes on a cancel, so the result is tested; an
                         // empty pick or an empty callback is passed over.
                         if (result == QDialog::Accepted && !picked.isEmpty() && chosen)
                             chosen(picked.constFirst());
                     }));
    dialog->open();
}
} // namespace

void OpenFileDialog(QFileDialog* dialog, const QObject* context,
                    std::function<void(const QString& path)> chosen) {
    OpenAsking<QString>(dialog, context, std::move(chosen), &QFileDialog::selectedFiles);
}

void OpenUrlDialog(QFileDialog* dialog, const QObject* context,
                   std::function<void(const QUrl& url)> chosen) {
    OpenAsking<QUrl>(dialog, context, std::move(chosen), &QFileDialog::selectedUrls);
}
