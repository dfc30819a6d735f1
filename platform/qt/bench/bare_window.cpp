// A bare Qt 6 window of the trainer's size: the floor for start-up timings.
// With "label" it also shows one line of Japanese text in the fixed face the
// trainer uses, so the floor includes the first use of the fonts.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(480, 300);
    if (argc > 1 && std::strcmp(argv[1], "label") == 0) {
        auto* label = new QLabel(QString::fromUtf8("(C) VRNQX32 ｱｲｳ 設定 漢字"), &window);
        QFont font(QStringLiteral("VL Gothic"));
        font.setPixelSize(12);
        label->setFont(font);
        label->move(10, 10);
        label->adjustSize();
    }
    window.show();
    return app.exec();
}
