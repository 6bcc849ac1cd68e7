/*
 * Converts the local server's catalogue records into the app's record types, and stores a title in
 * the library by waiting synchronously on each database task.
 */
#include "ServerRecords.h"

#include "AwaitTask.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "records/Contents.h"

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
    // Both mirror addresses derive from the chapter id under baseUrl B: chapter 7 gets
    // B/mirror/tasix/audio/7.mp3 and B/mirror/aws/audio/7.mp3.
    item.tasixUrl = baseUrl + QStringLiteral("/mirror/tasix/audio/%1.mp3").arg(chapter.id);
    item.awsUrl = baseUrl + QStringLiteral("/mirror/aws/audio/%1.mp3").arg(chapter.id);
    return item;
}

BooksDao* storeInLibrary(const Items& title) {
    BooksDao* dao = await(DbSingleton::instance().getDb());
    // The title row goes in before its contents row, which copies the title's id, title, type and
    // language.
    await(dao->insertList({title}));
    Contents content;
    content.id = title.id;
    content.title = title.title;
    content.mtype = title.mtype;
    content.lang = title.lang;
    await(dao->insertListContents({content}));
    return dao;
}

} // namespace zelvo::testing
