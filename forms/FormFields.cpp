/*
 * Keeps each form's declared field order in a named hidden child object and lists the form's
 * widgets with the declared ones first. Two routines walk that list: the required-field check and
 * the emptying of the plain edits. markRequired sets two dynamic properties, and isRequired and
 * requiredLabel read them back. The check gathers the labels of empty required edits in list order
 * and throws a single ValidationError naming them all.
 */
#include "FormFields.h"

#include "data/Errors.h"
#include "data/Field.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace rv {

namespace {

const char *const TagProperty = "Tag";
const char *const LabelProperty = "ImeName";
const char *const OrderName = "rvDeclaredFields";

// The declared order lives in a hidden child object of the form, so that it
// goes away with the form.
class DeclaredFields : public QObject {
public:
    // declarationOf finds the object again by this name among the form's direct children.
    explicit DeclaredFields(QObject *form) : QObject(form) { setObjectName(QLatin1String(OrderName)); }
    // A QPointer entry turns null when its widget is deleted, so declaredFields skips it.
    QList<QPointer<QWidget>> fields;
};

DeclaredFields *declarationOf(QWidget *form)
{
    // Only direct children are searched, and the first child with the name is taken.
    for (QObject *child : form->children())
        if (child->objectName() == QLatin1String(OrderName))
            return static_cast<DeclaredFields *>(child);
    return nullptr;
}

bool belongsTo(QWidget *form, QWidget *w)
{
    // isAncestorOf also requires the same window: a screen opened over the
    // form is not part of it.
    return w && w != form && form->isAncestorOf(w);
}

} // namespace

void declareFields(QWidget *form, const QList<QWidget *> &fields)
{
    DeclaredFields *d = declarationOf(form);
    if (!d)
        d = new DeclaredFields(form);
    d->fields.clear();
    // Widgets outside the form are dropped here and checked again on every read.
    for (QWidget *w : fields)
        if (belongsTo(form, w))
            d->fields.append(w);
}

QList<QWidget *> declaredFields(QWidget *form)
{
    QList<QWidget *> result;
    if (const DeclaredFields *d = declarationOf(form))
        for (const QPointer<QWidget> &w : d->fields)
            if (w && belongsTo(form, w) && !result.contains(w.data()))
                result.append(w.data());
    // findChildren is recursive, so undeclared widgets at any depth follow the declared ones.
    const QList<QWidget *> all = form->findChildren<QWidget *>();
    for (QWidget *w : all)
        if (belongsTo(form, w) && !result.contains(w))
            result.append(w);
    return result;
}

void markRequired(QLineEdit *edit, const QString &label)
{
    edit->setProperty(TagProperty, 1);
    edit->setProperty(LabelProperty, label);
}

bool isRequired(const QWidget *widget)
{
    return widget->property(TagProperty).toInt() == 1;
}

QString requiredLabel(const QWidget *widget)
{
    return widget->property(LabelProperty).toString();
}

bool isPlainEdit(const QWidget *widget)
{
    // The exact metaobject comparison rejects subclasses of QLineEdit, not only other widget
    // types.
    if (!widget || widget->metaObject() != &QLineEdit::staticMetaObject)
        return false;
    if (!static_cast<const QLineEdit *>(widget)->inputMask().isEmpty())
        return false;
    const QWidget *parent = widget->parentWidget();
    // The parent test rejects the line edit a combo box or spin box builds inside itself; date
    // editors are spin boxes too.
    return !qobject_cast<const QComboBox *>(parent) && !qobject_cast<const QAbstractSpinBox *>(parent);
}

QString requiredFieldsMessage(const QStringList &labels)
{
    QString text = QStringLiteral("Os Seguintes campos são requeridos para conclusão do pedido : \r");
    for (const QString &label : labels)
        text += label + QLatin1Char('\r');
    return text;
}

void VerificaCamposRequeridos(QWidget *form)
{
    QStringList missing;
    for (QWidget *w : declaredFields(form)) {
        if (!isPlainEdit(w) || !isRequired(w))
            continue;
        // The labels come out in declared order, so the message lists them in that order.
        if (static_cast<QLineEdit *>(w)->text().isEmpty())
            missing << requiredLabel(w);
    }
    if (!missing.isEmpty())
        throw ValidationError(requiredFieldsMessage(missing));
}

void showText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    // With false, the cursor goes to position 0 without selecting, which scrolls the view back to
    // the start.
    edit->home(false);
}

void copyUnlessNull(const Field &value, QLineEdit *edit)
{
    if (!value.isNull())
        showText(edit, value.asString());
}

void LimpaCampos(QWidget *form)
{
    // A change handler may hide, show or even delete widgets while this runs.
    QList<QPointer<QLineEdit>> edits;
    // The pointers are gathered before any write and checked before each one, so an edit deleted
    // by an earlier edit's change handler is skipped.
    for (QWidget *w : declaredFields(form))
        if (isPlainEdit(w))
            edits.append(static_cast<QLineEdit *>(w));
    for (const QPointer<QLineEdit> &edit : edits)
        if (edit)
            edit->setText(QString());
}

} // namespace rv
