#pragma once

namespace zelvo {

// The predefined catalogue lists (list categories).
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
