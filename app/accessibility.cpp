/*
 * Gives assistive tools a push-button view of ImageButton: Qt calls the factory that
 * installAccessibility() registers, and for that class gets back an interface whose press action
 * clicks the widget.
 */
#include "app/accessibility.h"

#include <QAccessibleWidget>

#include "app/imagebutton.h"

namespace slovar {

namespace {

class ImageButtonAccessible : public QAccessibleWidget {
public:
    explicit ImageButtonAccessible(ImageButton* button) : QAccessibleWidget(button, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // A press counts only while the widget is enabled, as with the mouse; other action names do
    // nothing.
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && widget()->isEnabled())
            static_cast<ImageButton*>(widget())->click();
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // With no accessible name set, the object name is reported, so the button is not
            // nameless.
            return name.isEmpty() ? widget()->objectName() : name;
        }
        return QAccessibleWidget::text(t);
    }
};

// Null means "not mine" and lets Qt go on to its other factories.
QAccessibleInterface* imageButtonFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("slovar::ImageButton") && object && object->isWidgetType())
        return new ImageButtonAccessible(static_cast<ImageButton*>(object));
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(imageButtonFactory);
}

}  // namespace slovar
