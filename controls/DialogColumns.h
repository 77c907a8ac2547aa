#pragma once
// Qt's own file dialog gives its detail columns widths made for English
// headings; in another language ("Дата изменения") the headings are cut.
#include <QWidget>

// Widens every column of the dialog's list views to its heading (never
// narrows one), and the dialog with them as far as its screen allows. Call it
// once the dialog is shown: the columns exist only then.
void FitColumnsToHeadings(QWidget* dialog);

// Runs FitColumnsToHeadings as soon as the event loop has shown the dialog.
void FitColumnsToHeadingsWhenShown(QWidget* dialog);
