// A bare Qt 6 window of the trainer's size: the floor for start-up timings.
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(480, 300);
    window.show();
    return app.exec();
}
