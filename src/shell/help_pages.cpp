#include "shell/help_pages.h"

#include "shell/advanced_form.h"
#include "shell/main_state.h"
#include "shell/msg_advice.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace vellamor::shell {

void showHelpPage(QWidget* owner, const QString& path, const QString& title) {
    if (!QFile::exists(path)) {
        showInformation(owner, QStringLiteral("Cannot find file:\r") + path);
        return;
    }
    auto dlg = createDialog<C_TAdvancedForm>(owner);
    dlg->setWindowTitle(title);
    auto* lay = new QVBoxLayout(dlg.get());
    auto* view = new QTextBrowser(dlg.get());
    view->setSource(QUrl::fromLocalFile(path));
    view->setOpenExternalLinks(true);
    lay->addWidget(view);
    // 560 × 480, but never larger than the screen's free room with the frame.
    QSize size(560, 480);
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        const QSize frame = dlg->frameGeometry().size() - dlg->geometry().size();
        const QSize fit(room.width() - std::max(frame.width(), 8), room.height() - std::max(frame.height(), 30));
        size = size.boundedTo(fit);
        dlg->resize(size);
        dlg->move(room.x() + (room.width() - dlg->frameGeometry().width()) / 2,
                  room.y() + (room.height() - dlg->frameGeometry().height()) / 2);
    } else {
        dlg->resize(size);
    }
    dlg->exec();
}

void showRules(TfrmMain& w) {
    const Engine& e = w.engine();
    const int id = static_cast<int>(e.state.readInt(field::GameId));
    const QString path =
        QString::fromStdString(w.state().options.programFolder) + QStringLiteral("help/%1.html").arg(id + 3000);
    showHelpPage(&w, path, QString::fromStdString(e.state.read(field::GameName)));
}

void openWebPage(QWidget* owner, const char* url) {
    showInformation(owner, QStringLiteral("Vellamor 2003 will now open our Web site's download page."));
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(url)));
}

} // namespace vellamor::shell
