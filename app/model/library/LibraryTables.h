#pragma once

#include "RecordTable.h"
#include "records/AudiosModel.h"
#include "records/Author.h"
#include "records/BookConfig.h"
#include "records/BookKey.h"
#include "records/Contents.h"
#include "records/Items.h"

#include <QSet>
#include <QStringList>

namespace zelvo::library {

// The schema of the library database, version 1: its six CREATE statements in creation order.
const QStringList& createStatements();
// The indexes that only speed up reading, brought up to date at every opening; they change no
// answer, so they are no part of the schema version.
const QStringList& indexStatements();
// The columns that decide where a title stands in a list (lower-cased): those the lists are
// ordered by and those of every index, whose walk may give titles of one sort key their order.
// A write that changes none of them moves no listed title.
const QSet<QString>& placingColumns();

// The table of each record, mapped by the record's field list.
const RecordTable<Items>& itemsTable();
const RecordTable<Contents>& contentsTable();
const RecordTable<Author>& authorTable();
const RecordTable<AudiosModel>& audiosModelTable();
const RecordTable<BookKey>& bookKeyTable();
const RecordTable<BookConfig>& bookConfigTable();

} // namespace zelvo::library
