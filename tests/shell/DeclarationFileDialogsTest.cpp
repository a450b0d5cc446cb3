/*
 * Tests that every file dialog the program opens starts in the folder of the open declaration
 * file, or at home when there is none or its folder is gone, and never in the working folder; they
 * also check that the dialog's list speaks Russian. The first cases call fileDialogFolder
 * directly. The Russian list test builds a bare QFileDialog after speakRussian and reads its tree
 * view's cells once the folder is listed. The fixture moves the working folder to a temporary
 * program folder, answers every MessageBox with Ok, starts the main window and drives each chooser
 * through folderShownThenEsc, which catches the modal dialog with a timer, inspects it and cancels
 * it with Esc.
 */
#include "shell/DeclarationFileDialogs.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include "controls/MessageBox.h"
#include "controls/ProgramLocale.h"
#include "model/Declaration.h"
#include "shell/FormMain.h"
#include "shell/PrintDialogs.h"
#include "shell/SounImport.h"

namespace {

// The columns of the toolkit's file list.
constexpr int SizeColumn = 1;
// Column 2 of the same list, the type, is checked through the dialog's icon provider in
// folderShownThenEsc instead.
constexpr int DateColumn = 3;

// QFileInfo only parses the path here, so the file itself need not exist.
QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

TEST(DeclarationFileDialogs, StartInTheDeclarationsFolderElseAtHome)
{
    // One real file, a.fv1, lets existing, deleted and unreachable declarations be told apart.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString declaration = folder.filePath(QStringLiteral("a.fv1"));
    // Only the file's existence matters; it is left empty.
    QFile(declaration).open(QIODevice::WriteOnly);
    // Worked cases: gone.fv1 no longer exists but its folder does, so that folder is still
    // expected. gone/b.fv1 lies in a folder that does not exist, so the answer falls back to home.
    const struct {
        const char* name;
        QString declarationFile;
        QString expected;
    } cases[] = {
        {"no declaration file yet", QString(), QDir::homePath()},
        {"a declaration file", declaration, folder.path()},
        {"a declaration file deleted since", folder.filePath(QStringLiteral("gone.fv1")), folder.path()},
        {"a declaration in a folder removed since", folder.filePath(QStringLiteral("gone/b.fv1")), QDir::homePath()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(fileDialogFolder(test.declarationFile), test.expected);
        // Whatever the case, the process's working folder is never the answer.
        EXPECT_NE(fileDialogFolder(test.declarationFile), QDir::currentPath());
    }
    // The widget overload returns home both with no widget and with a widget that is not inside
    // the main window.
    EXPECT_EQ(fileDialogFolder(static_cast<const QWidget*>(nullptr)), QDir::homePath());
    QDialog lonely;
    EXPECT_EQ(fileDialogFolder(&lonely), QDir::homePath()) << "a dialog outside the main window";
}

// The list of files gives their dates and sizes in Russian whatever the system's locale, and both
// whole.
TEST(DeclarationFileDialogs, TheFilesDatesAndSizesAreRussian)
{
    // Plural forms follow the last digits: 1 байт, 2 байта, 5 and 12 байт, 22 байта. Sizes below
    // 1024 stay in bytes. 1536 / 1024 gives 1,5 КБ. 1 048 473 / 1024 ≈ 1023,9 stays in КБ, with a
    // no-break space grouping the thousands. 1 048 575 / 1024 ≈ 1023,999 would round to 1024,0, so
    // it is shown as 1,0 МБ.
    const struct {
        const char* name;
        qint64 size;
        const char* shown;
    } files[] = {
        {"a.fv1", 1, "1 байт"},       {"b.fv1", 2, "2 байта"},     {"c.fv1", 5, "5 байт"},
        {"d.fv1", 12, "12 байт"},     {"e.fv1", 22, "22 байта"},   {"f.fv1", 1536, "1,5 КБ"},
        {"g.fv1", 3 << 20, "3,0 МБ"},   {"h.fv1", 982, "982 байта"}, {"i.fv1", 1013, "1013 байт"},
        {"j.fv1", 1023, "1023 байта"}, {"k.fv1", 1'048'473, "1\u00a0023,9 КБ"},
        {"l.fv1", 1'048'575, "1,0 МБ"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& made : files) {
        QFile file(folder.filePath(QString::fromUtf8(made.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(made.size));
        // A fixed modification time makes the shown date independent of when the test runs.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2021, 12, 12), QTime(13, 58)), QFileDevice::FileModificationTime));
    }

    QFileDialog dialog;
    // Switches the dialog to Russian regardless of the system's locale.
    speakRussian(dialog);
    dialog.setDirectory(folder.path());
    dialog.show();
    // The file list is looked up by type as the dialog's QTreeView; the test stops if there is
    // none.
    auto* list = dialog.findChild<QTreeView*>();
    ASSERT_NE(list, nullptr);
    // Finds a file's row by the text of its name column under the listed folder, giving an invalid
    // index while the file is not listed.
    const auto rowOf = [&](const char* name) {
        const QAbstractItemModel& model = *list->model();
        for (int row = 0; row < model.rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model.index(row, 0, list->rootIndex());
            if (index.data().toString() == QString::fromUtf8(name))
                return index;
        }
        return QModelIndex();
    };
    // The folder is listed asynchronously, so the test waits until the last file has both a row
    // and a filled date, and takes that as every row being ready.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex last = rowOf(files[std::size(files) - 1].name);
        return last.isValid() && !last.siblingAtColumn(DateColumn).data().toString().isEmpty();
    })) << "the folder was never listed";
    // Every file must show the same fixed date and its own size text.
    for (const auto& made : files) {
        SCOPED_TRACE(made.name);
        const QModelIndex name = rowOf(made.name);
        ASSERT_TRUE(name.isValid());
        EXPECT_EQ(name.siblingAtColumn(DateColumn).data().toString(), QStringLiteral("12.12.2021 13:58"));
        EXPECT_EQ(name.siblingAtColumn(SizeColumn).data().toString(), QString::fromUtf8(made.shown));
    }
    const QAbstractItemView& view = *list;
    // Both columns must be at least as wide as their widest content, so no date or size is elided.
    EXPECT_GE(list->header()->sectionSize(DateColumn), view.sizeHintForColumn(DateColumn)) << "the date is cut";
    EXPECT_GE(list->header()->sectionSize(SizeColumn), view.sizeHintForColumn(SizeColumn)) << "a size is cut";
}

// The main window with or without a declaration file open, and the file dialogs it opens.
class MainWindowFileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programFolder.isValid());
        ASSERT_TRUE(declarationFolder.isValid());
        // The program is started from a folder of its own, which no dialog is to open in.
        previousWorkingFolder = QDir::currentPath();
        QDir::setCurrent(programFolder.path());
        // Any message box the program raises is answered with Ok at once, so no modal box blocks
        // the test.
        MessageBox::setAnswerer([](const MessageBox::Message&) { return QMessageBox::Ok; });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, so later tests see neither the answerer nor the changed working
        // folder.
        MessageBox::setAnswerer({});
        QDir::setCurrent(previousWorkingFolder);
    }

    QString savedDeclaration()
    {
        // Saves a default declaration as ivanov.fv1, the same name whose type folderShownThenEsc
        // checks.
        const QString file = declarationFolder.filePath(QStringLiteral("ivanov.fv1"));
        mTDeclaration declaration;
        declaration.SaveToFile(QFile::encodeName(file).toStdString());
        return file;
    }

    std::unique_ptr<TFormMain> start(const QStringList& arguments)
    {
        // The program folder, with a trailing slash, is passed to the window alongside its
        // command-line arguments.
        return std::make_unique<TFormMain>(arguments, programFolder.path() + u'/');
    }

    // Runs `open`, which shows a file dialog modally, and cancels the dialog with Esc; the
    // folder the dialog showed when it appeared, empty when none appeared.
    QString folderShownThenEsc(const std::function<QString()>& open, QString& chosen)
    {
        // open() blocks in the dialog's modal loop, so the checks run from a 10 ms timer served by
        // that loop. Each tick looks for an active modal QFileDialog. The first one found is
        // inspected once and dismissed, and stopping the timer keeps any later dialog untouched.
        QString shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            // Read before Esc, while the dialog still shows its starting folder.
            shown = dialog->directory().absolutePath();
            // The type column of the list, which the toolkit's translations leave in English.
            const QAbstractFileIconProvider* types = dialog->iconProvider();
            EXPECT_EQ(types->type(QFileInfo(declarationFolder.path())), QStringLiteral("Папка"));
            EXPECT_EQ(types->type(QFileInfo(declarationFolder.filePath(QStringLiteral("ivanov.fv1")))),
                      QStringLiteral("Файл fv1"));
            // The dialog must use the program's locale, not the system's.
            EXPECT_EQ(dialog->locale(), programLocale());
            // Esc goes to the focused child when there is one, as a user's key press would.
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        });
        poll.start(10);
        chosen = open();
        return shown;
    }

    QTemporaryDir programFolder;
    QTemporaryDir declarationFolder;
    QString previousWorkingFolder;
};

TEST_F(MainWindowFileDialogsTest, EveryFileDialogStartsInTheDeclarationsFolderElseAtHomeAndEscCancelsIt)
{
    const QString declaration = savedDeclaration();
    // Runs every chooser twice. With a new declaration, home is expected; with ivanov.fv1 opened
    // from the command line, its folder is expected.
    for (const bool withDeclaration : {false, true}) {
        SCOPED_TRACE(withDeclaration ? "a declaration file open" : "a new declaration");
        const auto window = start(withDeclaration ? QStringList{declaration} : QStringList{});
        // Guards the premise: the window has a file name only when started with the declaration.
        ASSERT_EQ(window->fileName().isEmpty(), !withDeclaration);
        const QString expected = withDeclaration ? folderOf(declaration) : QDir::homePath();
        QtDeclarationFileDialogs dialogs;
        QtPrintDialogs printDialogs;
        // The tax office classifier window. Clicking its Button4 opens a file dialog, and the
        // choice ends up in edSoun1.
        TfmLoadSoun soun(window.get(), programFolder.path() + u'/');
        const struct {
            const char* name;
            std::function<QString()> open;
        } choosers[] = {
            {"open", [&] { return dialogs.chooseFileToOpen(window.get(), window->fileName()); }},
            {"save as", [&] { return dialogs.chooseFileToSave(window.get(), window->fileName()); }},
            {"save a new declaration", [&] { return dialogs.chooseFileToSave(window.get(), QString()); }},
            {"export folder", [&] { return dialogs.chooseFolder(window.get(), QStringLiteral("Форвета")); }},
            {"classifier of the tax offices", [&] {
                 // The click shows the dialog modally and returns once it is closed, so the edit's
                 // text then holds whatever was chosen.
                 soun.Button4->click();
                 return soun.edSoun1->text();
             }},
            {"print program", [&] { return printDialogs.choosePrintProgram(window.get(), QString()); }},
        };
        for (const auto& chooser : choosers) {
            SCOPED_TRACE(chooser.name);
            // A sentinel that each chooser must replace with an empty string when cancelled.
            QString chosen = QStringLiteral("unchanged");
            EXPECT_EQ(folderShownThenEsc(chooser.open, chosen), expected);
            EXPECT_TRUE(chosen.isEmpty()) << "Esc is Отмена";
        }
        // Cancelling every dialog left the window's file name as it was.
        EXPECT_EQ(window->fileName(), withDeclaration ? declaration : QString()) << "nothing else changed";
    }
}

} // namespace
