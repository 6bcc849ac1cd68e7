#pragma once

#include "records/BookKey.h"
#include "RecordTable.h"
#include "records/AudiosModel.h"
#include "records/Author.h"
#include "records/Contents.h"
#include "records/Items.h"

#include <QStringList>

namespace zelvo::library {

// The schema of the library database, version 1: its six CREATE statements in creation order.
const QStringList& createStatements();

// The record of each table, field by column of the same name.
const RecordTable<Items>& itemsTable();
const RecordTable<Contents>& contentsTable();
const RecordTable<Author>& authorTable();
const RecordTable<AudiosModel>& audiosModelTable();
const RecordTable<BookKey>& bookKeyTable();

} // namespace zelvo::library
