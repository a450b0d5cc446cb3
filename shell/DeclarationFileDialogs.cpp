#include "shell/DeclarationFileDialogs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QStringList>
#include <QStyle>
#include <QTreeView>
#include <QtMath>

#include "computation/TaxYearFigures.h"
#include "controls/ProgramLocale.h"
#include "shell/FormMain.h"

namespace {

// Files of this year and of the earlier years whose personal data can be taken over. Windows
// machines may have written the extension in capitals.
QStringList openFilters()
{
    const auto filter = [](const QString& title, const QString& extension) {
        return QStringLiteral("%1 (*.%2 *.%3)").arg(title, extension, extension.toUpper());
    };
    QStringList filters{filter(QStringLiteral("Форвета"), QStringLiteral("fv1"))};
    // The programs of the earlier years, each with a file extension of its own.
    for (int year = TaxYear - 1; year >= 2012; --year)
        filters << filter(QStringLiteral("Форвета %1").arg(year), QStringLiteral("fv%1").arg(year % 10));
    filters << filter(QStringLiteral("Форвета 200*"), QStringLiteral("fvl"));
    return filters;
}

// The toolkit's translations leave the type column of its file list in English ("Folder",
// "fv1 File").
class RussianFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Диск");
        if (info.isDir())
            return QStringLiteral("Папка");
        if (info.suffix().isEmpty())
            return QStringLiteral("Файл");
        return QStringLiteral("Файл %1").arg(info.suffix());
    }
};

// The columns of the toolkit's file list.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

constexpr qint64 BytesInUnit = 1024;
const char* const SizeUnits[] = {"КБ", "МБ", "ГБ", "ТБ"};

// "2 байта", "1,5 КБ": the toolkit's Russian sizes read "2 байты" and "1,50 КиБ".
QString fileSizeText(qint64 bytes)
{
    if (bytes < BytesInUnit) {
        const qint64 lastTwo = bytes % 100;
        const qint64 last = bytes % 10;
        // 1, 5 and 11 байт; 2, 3, 4, 22 байта.
        const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
        return QStringLiteral("%1 %2").arg(bytes).arg(few ? QStringLiteral("байта") : QStringLiteral("байт"));
    }
    double size = double(bytes) / BytesInUnit;
    std::size_t unit = 0;
    // Measured as shown, to a tenth: 1 048 575 bytes are "1,0 МБ", not "1 024,0 КБ".
    for (; std::round(size * 10) >= BytesInUnit * 10 && unit + 1 < std::size(SizeUnits); ++unit)
        size /= BytesInUnit;
    return programLocale().toString(size, 'f', 1) + u' ' + QString::fromUtf8(SizeUnits[unit]);
}

// The longest texts of the size column: the most each unit shows, the bytes in both their words.
// Files beyond a thousand terabytes are not met.
QStringList longestFileSizeTexts()
{
    QStringList texts{fileSizeText(BytesInUnit - 1), fileSizeText(BytesInUnit - 5)};
    qint64 unitBytes = 1;
    for (std::size_t unit = 0; unit < std::size(SizeUnits); ++unit) {
        unitBytes *= BytesInUnit;
        texts << fileSizeText(unitBytes * (BytesInUnit * 10 - 1) / 10);
    }
    return texts;
}

// The toolkit writes the sizes and the dates of the file list in the system's language, whatever
// the program's locale ("12 Dec 2021 13:58:00" under an English one).
class RussianFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == DateColumn)
            return programLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        if (index.column() == SizeColumn && !files->isDir(file))
            return fileSizeText(files->size(file));
        return QIdentityProxyModel::data(index, role);
    }
};

// The toolkit sizes the columns of the size and the date for texts written otherwise: the Russian
// ones are shown whole (digits are of one width), unless the user has widened a column further.
void fitColumn(QTreeView& list, int column, const QStringList& longestTexts)
{
    const int textMargin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    // The list measures its texts in fractions of a pixel and rounds up.
    const QFontMetricsF font(list.font());
    int width = 0;
    for (const QString& text : longestTexts)
        width = std::max(width, qCeil(font.horizontalAdvance(text)) + 2 * textMargin);
    QHeaderView* columns = list.header();
    if (columns->sectionSize(column) < width)
        columns->resizeSection(column, width);
}

void showDetailsInRussian(QFileDialog& dialog)
{
    // Only the toolkit's own dialog has the list.
    auto* list = dialog.findChild<QTreeView*>();
    if (!list)
        return;
    dialog.setProxyModel(new RussianFileDetails(&dialog));
    fitColumn(*list, SizeColumn, longestFileSizeTexts());
    fitColumn(*list, DateColumn,
              {programLocale().toString(QDateTime(QDate(2021, 12, 28), QTime(20, 28)), QLocale::ShortFormat)});
}

void prepare(QFileDialog& dialog, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
             const QString& acceptText)
{
    speakRussian(dialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    dialog.setDefaultSuffix(QStringLiteral("fv1"));
    dialog.setLabelText(QFileDialog::Accept, acceptText);
}

QString chosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

void speakRussian(QFileDialog& dialog)
{
    static RussianFileTypes fileTypes;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(programLocale());
    dialog.setIconProvider(&fileTypes);
    showDetailsInRussian(dialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлов:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
}

QString fileDialogFolder(const QString& declarationFile)
{
    if (!declarationFile.isEmpty()) {
        const QFileInfo folder(QFileInfo(declarationFile).absolutePath());
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    return QDir::homePath();
}

QString fileDialogFolder(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const auto* mainWindow = qobject_cast<const TFormMain*>(widget))
            return fileDialogFolder(mainWindow->fileName());
    }
    return QDir::homePath();
}

QString QtDeclarationFileDialogs::chooseFileToOpen(QWidget* parent, const QString& currentFile)
{
    QFileDialog dialog(parent, QStringLiteral("Открыть"));
    prepare(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, QStringLiteral("Открыть"));
    dialog.setNameFilters(openFilters());
    dialog.setDirectory(fileDialogFolder(currentFile));
    return chosenFile(dialog);
}

QString QtDeclarationFileDialogs::chooseFileToSave(QWidget* parent, const QString& suggestedFile)
{
    QFileDialog dialog(parent, QStringLiteral("Сохранить как"));
    prepare(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile, QStringLiteral("Сохранить"));
    // The program asks about overwriting itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QStringLiteral("Форвета (*.fv1 *.FV1)"));
    dialog.setDirectory(suggestedFile.isEmpty() ? fileDialogFolder(parent) : fileDialogFolder(suggestedFile));
    if (!suggestedFile.isEmpty())
        dialog.selectFile(QFileInfo(suggestedFile).fileName());
    return chosenFile(dialog);
}

QString QtDeclarationFileDialogs::chooseFolder(QWidget* parent, const QString& caption)
{
    QFileDialog dialog(parent, caption);
    speakRussian(dialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Выбрать"));
    dialog.setDirectory(fileDialogFolder(parent));
    return chosenFile(dialog);
}
