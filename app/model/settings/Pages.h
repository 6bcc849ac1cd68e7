#pragma once

namespace zelvo {

// The list categories of the catalogue. Each but `authorsBook` has a library query; `shop`,
// `audio` and `book` also name the stored sort and filter settings of their lists.
enum class Pages {
    allBooks,
    allAudios,
    qvBooks,
    qvAudios,
    shop,
    audio,
    book,
    qavmirBooks,
    qavmirAudio,
    authorsBook,
};

} // namespace zelvo
