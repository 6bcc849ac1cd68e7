#include "ServerRecords.h"

namespace zelvo::testing {

Items itemOf(const devserver::TitleRecord& title) {
    Items item;
    item.id = title.id;
    item.mtype = title.mtype;
    item.title = title.title;
    item.friendlyUrl = title.friendlyUrl;
    item.lang = title.lang;
    return item;
}

AudioItem chapterOf(const devserver::ChapterRecord& chapter, const QString& baseUrl) {
    AudioItem item;
    item.id = chapter.id;
    item.title = chapter.title;
    item.fileSize = chapter.fileSize;
    item.order = chapter.order;
    item.tasixUrl = baseUrl + QStringLiteral("/mirror/tasix/audio/%1.mp3").arg(chapter.id);
    item.awsUrl = baseUrl + QStringLiteral("/mirror/aws/audio/%1.mp3").arg(chapter.id);
    return item;
}

} // namespace zelvo::testing
