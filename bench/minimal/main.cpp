// The yardstick for the start-up benchmark: about the least a Qt Widgets program with a menu bar
// can show.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);

    auto* client = new QWidget(&window);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(new QLabel(QStringLiteral("Hello"), client));
    auto* button = new QPushButton(QStringLiteral("&Close"), client);
    QObject::connect(button, &QPushButton::clicked, &window, &QWidget::close);
    layout->addWidget(button);
    window.setCentralWidget(client);

    window.show();
    return QApplication::exec();
}
