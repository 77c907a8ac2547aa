/*
 * Answers D-Bus property calls by finding the sibling adaptor among the owner's children and
 * reading or writing its Qt property through the meta-object. Get and Set take the same road:
 * AdaptorFor picks the adaptor, PropertyOf the index, and whichever fails has already sent the
 * error, so the caller just returns. Set then checks writability, type and the list of choices, in
 * that order, before it writes. Refuse marks the call as answered later, which keeps QtDBus from
 * sending the slot's return value as a second reply.
 */
#include "app/StrictProperties.h"

#include <QMetaProperty>

namespace {
QString InterfaceOf(const QObject* adaptor) {
    const QMetaObject* meta = adaptor->metaObject();
    const int info = meta->indexOfClassInfo("D-Bus Interface");
    return info < 0 ? QString() : QString::fromLatin1(meta->classInfo(info).value());
}

// The adaptor's own properties: QObject's objectName is none of the interface.
int OwnProperty(const QObject* adaptor, const QString& name) {
    const int index = adaptor->metaObject()->indexOfProperty(name.toUtf8().constData());
    // Indexes count inherited properties first, so those below the base adaptor's count, such as
    // objectName at 0, give -1 just as an unknown name does.
    return index >= QDBusAbstractAdaptor::staticMetaObject.propertyCount() ? index : -1;
}
} // namespace

TStrictProperties::TStrictProperties(QObject* owner, QDBusConnection bus,
                                     std::map<QString, QStringList> choices)
    : QDBusAbstractAdaptor(owner), Bus_(std::move(bus)), Choices_(std::move(choices)) {}

void TStrictProperties::Refuse(const QDBusMessage& call, QDBusError::ErrorType error,
                               const QString& text) {
    // Must be set before the slot returns: QtDBus looks at this mark then and leaves out its own
    // reply. The value a refused slot returns therefore goes nowhere.
    call.setDelayedReply(true);
    Bus_.send(call.createErrorReply(error, text));
}

QObject* TStrictProperties::AdaptorFor(const QDBusMessage& call, const QString& interface,
                                       const QString& name) {
    for (QObject* child : parent()->children()) {
        auto* adaptor = qobject_cast<QDBusAbstractAdaptor*>(child);
        // This object is an adaptor of the same owner too and is passed over, so it does not
        // answer for its own interface.
        if (!adaptor || adaptor == this)
            continue;
        // Without an interface the first adaptor that has the property is taken, in the order of
        // the owner's children; with one, the name plays no part here.
        if (interface.isEmpty() ? OwnProperty(adaptor, name) >= 0
                                : InterfaceOf(adaptor) == interface)
            return adaptor;
    }
    if (interface.isEmpty())
        Refuse(call, QDBusError::UnknownProperty, QStringLiteral("No property %1").arg(name));
    else
        Refuse(call, QDBusError::UnknownInterface,
               QStringLiteral("No interface %1 here").arg(interface));
    return nullptr;
}

int TStrictProperties::PropertyOf(const QDBusMessage& call, const QObject* adaptor,
                                  const QString& interface, const QString& name) {
    const int index = OwnProperty(adaptor, name);
    if (index < 0)
        Refuse(call, QDBusError::UnknownProperty,
               QStringLiteral("No property %1 in %2").arg(name, interface));
    return index;
}

QDBusVariant TStrictProperties::Get(const QString& interface, const QString& name,
                                    const QDBusMessage& call) {
    const QObject* adaptor = AdaptorFor(call, interface, name);
    const int index = adaptor ? PropertyOf(call, adaptor, interface, name) : -1;
    if (index < 0)
        return {};
    return QDBusVariant(adaptor->metaObject()->property(index).read(adaptor));
}

QVariantMap TStrictProperties::GetAll(const QString& interface, const QDBusMessage& call) {
    // No interface: the properties of every one.
    QList<const QObject*> adaptors;
    if (interface.isEmpty()) {
        for (const QObject* child : parent()->children())
            if (qobject_cast<const QDBusAbstractAdaptor*>(child) && child != this)
                adaptors << child;
    } else if (const QObject* adaptor = AdaptorFor(call, interface, QString())) {
        adaptors << adaptor;
    }
    QVariantMap all;
    for (const QObject* adaptor : adaptors) {
        const QMetaObject* meta = adaptor->metaObject();
        // Starts after the base adaptor's properties, the same bound OwnProperty keeps, so
        // objectName is not listed; write-only ones are skipped.
        for (int i = QDBusAbstractAdaptor::staticMetaObject.propertyCount();
             i < meta->propertyCount(); ++i)
            if (meta->property(i).isReadable())
                all.insert(QString::fromLatin1(meta->property(i).name()),
                           meta->property(i).read(adaptor));
    }
    return all;
}

void TStrictProperties::Set(const QString& interface, const QString& name,
                            const QDBusVariant& value, const QDBusMessage& call) {
    QObject* adaptor = AdaptorFor(call, interface, name);
    const int index = adaptor ? PropertyOf(call, adaptor, interface, name) : -1;
    if (index < 0)
        return;
    const QMetaProperty property = adaptor->metaObject()->property(index);
    if (!property.isWritable()) {
        Refuse(call, QDBusError::PropertyReadOnly, QStringLiteral("%1 is read-only").arg(name));
        return;
    }
    // The type the interface gives, not one QVariant can convert.
    const QVariant v = value.variant();
    // A string "yes" for a bool property stops here, and so does an int for a double: equal
    // metatypes are required, with no widening.
    if (v.metaType() != property.metaType()) {
        Refuse(call, QDBusError::InvalidArgs,
               QStringLiteral("%1 takes a %2, not a %3")
                   .arg(name, QString::fromLatin1(property.metaType().name()),
                        QString::fromLatin1(v.metaType().name())));
        return;
    }
    // A property without an entry is not restricted here. The lookup is by property name alone, so
    // an entry holds for that name in whichever adaptor has it.
    if (const auto choice = Choices_.find(name);
        choice != Choices_.end() && !choice->second.contains(v.toString())) {
        Refuse(call, QDBusError::InvalidArgs,
               QStringLiteral("%1 is one of %2, not \"%3\"")
                   .arg(name, choice->second.join(u", "), v.toString()));
        return;
    }
    if (!property.write(adaptor, v))
        Refuse(call, QDBusError::Failed, QStringLiteral("%1 was not written").arg(name));
}
