// The headers most tests parse, compiled once for all tests that do not use widgets: the
// classes they name, not whole modules (a larger header costs every file that loads it).
// The task declaration comes first: it must precede QCoro's own (see TaskMustBeAwaited.h).
#include "../../../cmake/TaskMustBeAwaited.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
