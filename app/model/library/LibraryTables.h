#pragma once

#include "RecordTable.h"
#include "records/AudiosModel.h"
#include "records/Author.h"
#include "records/BookConfig.h"
#include "records/BookKey.h"
#include "records/Contents.h"
#include "records/Items.h"

#include <QStringList>

namespace zelvo::library {

// The schema of the library database, version 1: its six CREATE statements in creation order.
const QStringList& createStatements();
// The indexes that only speed up reading, brought up to date at every opening; they change no
// answer, so they are no part of the schema version.
const QStringList& indexStatements();

// The table of each record, mapped by the record's field list.
const RecordTable<Items>& itemsTable();
const RecordTable<Contents>& contentsTable();
const RecordTable<Author>& authorTable();
const RecordTable<AudiosModel>& audiosModelTable();
const RecordTable<BookKey>& bookKeyTable();
const RecordTable<BookConfig>& bookConfigTable();

} // namespace zelvo::library
