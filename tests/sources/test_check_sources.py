#!/usr/bin/env python3
"""Rules of scripts/check-sources.py: members reached after a co_await only once a QPointer guard
was tested, no reference or raw pointer parameter used across a co_await, no co_await inside a
conditional expression, the environment written only at the program's start, no holder found
through the widget parents, no widget pointer kept process-wide, and the screen floor (the kit
under the features, the features apart, the main window and the root view on top). Each case is
a small tree of sources checked by the script; the case says which lines it must report."""
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parents[2] / "scripts/check-sources.py")

HEADER = """
#pragma once
#include <QCoroTask>
#include <QObject>
namespace zelvo {
class Fetcher : public QObject {
    Q_OBJECT
public:
    QCoro::Task<> fetch(int id);
    static Fetcher& instance();
private:
    void publish(int id);
    HttpClient* client_;
};
}
"""


def reported_lines(source, folder="app/model/network", name="Fetcher.cpp"):
    """The line numbers of the offences the checker reports in `name` inside `folder`."""
    with tempfile.TemporaryDirectory() as root:
        folder = pathlib.Path(root) / folder
        folder.mkdir(parents=True)
        (folder / "Fetcher.h").write_text(HEADER)
        (folder / name).write_text(textwrap.dedent(source).lstrip("\n"))
        (pathlib.Path(root) / "host").mkdir()
        (pathlib.Path(root) / "tests").mkdir()
        run = subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)
        lines = []
        for line in run.stderr.splitlines():
            if f"{name}:" in line:
                lines.append(int(line.split(f"{name}:")[1].split(":")[0]))
        return lines


class CoroutineRules(unittest.TestCase):
    CASES = {
        "member after an await": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                const QString key = co_await DeviceKey::get();
                co_await client_->get(key);
            }
            """, [3]),
        "member function after an await": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                co_await DeviceKey::get();
                publish(id);
            }
            """, [3]),
        "this after an await": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                co_await DeviceKey::get();
                connect(source, &Source::done, this, [] {});
            }
            """, [3]),
        "guard tested after each await": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                const QPointer<Fetcher> self(this);
                const QString key = co_await DeviceKey::get();
                if (!self)
                    co_return;
                co_await self->client_->get(key);
                if (self)
                    self->publish(id);
            }
            """, []),
        "guard tested after the first await only": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                const QPointer<Fetcher> self(this);
                const QString key = co_await DeviceKey::get();
                if (!self)
                    co_return;
                co_await self->client_->get(key);
                self->publish(id);
            }
            """, [7]),
        "member in the same statement as the first await": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                co_await client_->get(QString::number(id));
            }
            """, []),
        "await in a branch that returns": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                if (id == 0) {
                    co_await DeviceKey::get();
                    co_return;
                }
                publish(id);
                co_await client_->get(QString());
            }
            """, []),
        "use in the else branch of the await's if": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                if (id > 0)
                    co_await DeviceKey::get();
                else
                    publish(id);
            }
            """, []),
        "static member after an await": ("""
            QCoro::Task<> Fetcher::fetch(int id) {
                co_await DeviceKey::get();
                instance();
            }
            """, []),
        "reference kept across an await": ("""
            QCoro::Task<> start() {
                auto& window = requirePlugin<WindowSizePlugin>();
                co_await window.setMaxSize(largest);
                co_await window.setMinSize(smallest);
            }
            """, [4]),
        "reference used before the await only": ("""
            QCoro::Task<> start() {
                auto& window = requirePlugin<WindowSizePlugin>();
                const QSize size = window.size();
                co_await resize(size);
            }
            """, []),
    }

    def test_cases(self):
        for name, (source, expected) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(reported_lines(source), expected)


class AwaitRules(unittest.TestCase):
    CASES = {
        "pointer parameter after an await": ("""
            QCoro::Task<bool> signIn(ApiService* api, QString login) {
                const QString key = co_await DeviceKey::get();
                const QJsonObject answer = co_await api->signIn(login, key);
                co_return store(answer);
            }
            """, [3]),
        "pointer parameter of a member coroutine after an await": ("""
            QCoro::Task<> Fetcher::fetch(int id, Fetcher* other = nullptr) {
                const QPointer<Fetcher> self(this);
                co_await DeviceKey::get();
                if (self && other)
                    other->publish(id);
            }
            """, [4]),
        "pointer parameter before the first await only, or guarded": ("""
            QCoro::Task<> signIn(ApiService* api, QPointer<ApiService> guarded, QString login) {
                LoginRequest request = api->request(login);
                co_await DeviceKey::get();
                if (guarded)
                    co_await guarded->signIn(request);
            }
            """, []),
        "await in a conditional expression": ("""
            QCoro::Task<bool> write(QString key, std::optional<QVariant> value) {
                const bool stored =
                    value ? co_await store().setValue(key, *value) : co_await store().remove(key);
                co_return stored;
            }
            """, [3]),
        "await as an operand of && and ||": ("""
            QCoro::Task<> refresh(bool wanted, bool forced) {
                if (wanted && co_await isConnected())
                    co_await fetch(1);
                const bool done = forced || (co_await fetch(2)).ok;
            }
            """, [2, 4]),
        "awaits in statements of their own": ("""
            QCoro::Task<> refresh(bool wanted, int id) {
                const bool connected = co_await isConnected(id > 0 ? id : 0);
                if (wanted && connected)
                    co_await fetch(connected && id > 0 ? id : 0);
                for (auto&& item : co_await items())
                    co_await fetch(item.id);
                auto&& answer = co_await fetch(wanted || connected);
            }
            """, []),
    }

    def test_cases(self):
        for name, (source, expected) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(reported_lines(source), expected)


class StateRules(unittest.TestCase):
    CASES = {
        "holder found through the widget parents": ("""
            void Fetcher::publish(int id) {
                auto* navigation = read<NavBarCubit>(this);
                navigation->restate();
            }
            """, [2]),
        "widget pointers kept process-wide": ("""
            namespace {
            QPointer<QWidget> shownPage;
            }
            NavigationStack* Fetcher::stack() {
                static NavigationStack* windowStack = nullptr;
                return windowStack;
            }
            """, [2, 5]),
        "environment written after the start": ("""
            void Fetcher::publish(int id) {
                qputenv("QT_MEDIA_BACKEND", "gstreamer");
                const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
                ::setenv("TZ", "UTC", 1);
            }
            """, [2, 4]),
        "widget pointers handed in": ("""
            ReaderPageDesktop* Fetcher::open(NavigationStack& windowStack, const Items& book) {
                QPointer<NavigationStack> stack = &windowStack;
                static int opened = 0;
                // read<NavBarCubit>(this) was how it was found before
                return ReaderPageDesktop::page(book, stack);
            }
            """, []),
    }

    def test_cases(self):
        for name, (source, expected) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(reported_lines(source), expected)


def reported_screen_lines(sources):
    """The offences the checker reports in a tree of screens and model headers, as
    "path:line" under app/; `sources` maps a path under app/ to the includes of the file."""
    with tempfile.TemporaryDirectory() as root:
        for relative, includes in sources.items():
            path = pathlib.Path(root) / "app" / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "{name}"\n' for name in includes))
        (pathlib.Path(root) / "host").mkdir()
        (pathlib.Path(root) / "tests").mkdir()
        run = subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)
        return sorted(line.split(": ", 1)[0].removeprefix("app/")
                      for line in run.stderr.splitlines() if line.startswith("app/"))


class ScreenFloorRules(unittest.TestCase):
    # Model headers whose folders share their names with screen folders.
    MODEL = {"model/reader/PageControlBloc.h": [], "model/catalogue/BookListModel.h": [],
             "model/settings/Colors.h": []}
    CASES = {
        "the kit includes itself and the model": ({
            "ui/kit/Toolbar.cpp": ["Toolbar.h", "kit/Look.h", "settings/Colors.h",
                                   "catalogue/BookListModel.h"],
            "ui/kit/Toolbar.h": [], "ui/kit/Look.h": [],
        }, []),
        "the kit includes a screen": ({
            "ui/kit/Toolbar.cpp": ["accounts/LoginPage.h", "desktop/MainPageMacos.h"],
            "ui/accounts/LoginPage.h": [], "ui/desktop/MainPageMacos.h": [],
        }, ["ui/kit/Toolbar.cpp:1", "ui/kit/Toolbar.cpp:2"]),
        "a feature includes the kit, the model and its own folder": ({
            "ui/reader/ReaderPage.cpp": ["ReaderPage.h", "reader/PageControlBloc.h",
                                         "kit/Look.h", "reader/ReaderPage.h"],
            "ui/reader/ReaderPage.h": [], "ui/kit/Look.h": [],
        }, []),
        "features never include each other": ({
            "ui/section/Strip.cpp": ["kit/Look.h", "catalogue/BookPreview.h",
                                     "player/MiniPlayer.h"],
            "ui/kit/Look.h": [], "ui/catalogue/BookPreview.h": [], "ui/player/MiniPlayer.h": [],
        }, ["ui/section/Strip.cpp:2", "ui/section/Strip.cpp:3"]),
        "the compact screens include the kit and the model, no desktop screen": ({
            "ui/compact/ShopPage.cpp": ["kit/Look.h", "catalogue/BookListModel.h",
                                        "compact/BookItemVertical.h", "catalogue/BookPreview.h",
                                        "desktop/MainPageMacos.h", "section/BookStrip.h"],
            "ui/kit/Look.h": [], "ui/compact/BookItemVertical.h": [],
            "ui/catalogue/BookPreview.h": [], "ui/desktop/MainPageMacos.h": [],
            "ui/section/BookStrip.h": [],
        }, ["ui/compact/ShopPage.cpp:4", "ui/compact/ShopPage.cpp:5",
            "ui/compact/ShopPage.cpp:6"]),
        "a feature includes neither the main window nor the root view": ({
            "ui/reader/ReaderPage.cpp": ["desktop/MainPageMacos.h", "shell/MyApp.h"],
            "ui/desktop/MainPageMacos.h": [], "ui/shell/MyApp.h": [],
        }, ["ui/reader/ReaderPage.cpp:1", "ui/reader/ReaderPage.cpp:2"]),
        "the main window opens the features; the root view stands on it": ({
            "ui/desktop/Screens.cpp": ["reader/ReaderPage.h", "kit/Look.h", "shell/MyApp.h"],
            "ui/shell/MyApp.cpp": ["desktop/MainPageMacos.h", "kit/Look.h"],
            "ui/reader/ReaderPage.h": [], "ui/kit/Look.h": [], "ui/shell/MyApp.h": [],
            "ui/desktop/MainPageMacos.h": [],
        }, ["ui/desktop/Screens.cpp:3"]),
        "the model includes no screen of a folder named like its own": ({
            "model/catalogue/ListSteps.cpp": ["catalogue/BookListModel.h",
                                              "catalogue/ListPage.h", "kit/Look.h"],
            "ui/catalogue/ListPage.h": [], "ui/kit/Look.h": [],
        }, ["model/catalogue/ListSteps.cpp:2", "model/catalogue/ListSteps.cpp:3"]),
    }

    def test_cases(self):
        for name, (sources, expected) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(reported_screen_lines({**self.MODEL, **sources}), expected)


class ScreensReachNoLibrary(unittest.TestCase):
    SOURCE = """
        #include "ListPage.h"
        #include "lists/CatalogueLists.h"
        #include "library/DbSingleton.h"
        // #include "library/BooksDao.h" is how it read before
        """
    CASES = {
        "a list page": ("app/ui/desktop", "ListPage.cpp", [3]),
        "a feature screen": ("app/ui/section", "PlanPage.cpp", [3]),
        "the entry, which opens the library": ("app/ui/shell", "Main.cpp", []),
        "a holder of the model": ("app/model/lists", "CatalogueLists.cpp", []),
    }

    def test_cases(self):
        for name, (folder, file_name, expected) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(reported_lines(self.SOURCE, folder, file_name), expected)


if __name__ == "__main__":
    unittest.main()
