#pragma once
// org.freedesktop.DBus.Properties for the adaptors of one object, answering a
// write of the wrong type with InvalidArgs. QtDBus's own Set converts what it
// can before the adaptor sees it ("yes" or 2 become true) and answers a value
// it cannot convert with InternalError; a media player's clients are told
// the error of their own call instead. Reads are the adaptors' properties as
// they stand.
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>
#include <map>

class TStrictProperties : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.Properties")
    // QtDBus describes this interface itself; nothing is added twice.
    Q_CLASSINFO("D-Bus Introspection", " ")
  public:
    // The adaptors are the other adaptors of `owner`, registered on `bus`. A
    // property named in `choices` takes only those values (a string property
    // whose values the interface names).
    TStrictProperties(QObject* owner, QDBusConnection bus, std::map<QString, QStringList> choices);

    // The call comes last: an error is this call's answer (QDBusContext
    // would need the owner's class).
  public Q_SLOTS:
    QDBusVariant Get(const QString& interface, const QString& name, const QDBusMessage& call);
    QVariantMap GetAll(const QString& interface, const QDBusMessage& call);
    void Set(const QString& interface, const QString& name, const QDBusVariant& value,
             const QDBusMessage& call);

  private:
    // The adaptor of `interface`, or with a property `name` for an empty
    // interface; null (with the error sent) when there is none.
    QObject* AdaptorFor(const QDBusMessage& call, const QString& interface, const QString& name);
    // The index of an adaptor's own property; -1 (with the error sent) when it has none.
    int PropertyOf(const QDBusMessage& call, const QObject* adaptor, const QString& interface,
                   const QString& name);
    // Answers the call with an error instead of the reply made after the slot.
    void Refuse(const QDBusMessage& call, QDBusError::ErrorType error, const QString& text);

    QDBusConnection Bus_;
    std::map<QString, QStringList> Choices_;
};
