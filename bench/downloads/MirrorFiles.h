#pragma once

#include "DevServer.h"
#include "records/AudioItem.h"
#include "records/Items.h"

#include <QList>

// The books and chapters of the local publisher server's catalogue, with their files made to
// the sizes a benchmark needs. The server keeps every file it generates in its data folder and
// serves what is kept there, so a generated file replaced by bytes of the wanted size is served
// as that book or chapter. Set the sizes before the files are first asked for.
class MirrorFiles {
public:
    explicit MirrorFiles(const zelvo::devserver::ServerConfig& config);

    // The first books of the catalogue, as the library hands them to the downloader.
    QList<zelvo::Items> books(int count) const;
    // The first chapters of the catalogue's audiobooks, on the mirrors of `baseUrl`.
    QList<zelvo::AudioItem> chapters(int count, const QString& baseUrl) const;

    void setBookSize(const zelvo::Items& book, qint64 bytes);
    void setChapterSize(const zelvo::AudioItem& chapter, qint64 bytes);

private:
    zelvo::devserver::DevServer server_; // never listens: its catalogue and files only
};
