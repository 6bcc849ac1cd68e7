<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>zelvo</name>
        <message id="about.string1">
            <source>about.string1</source>
            <translation>Zelvo eBook — nashriyotimizning elektron va audio kitoblari uchun ilova.</translation>
        </message>
        <message id="about.string2">
            <source>about.string2</source>
            <translation>Doʻkondan kitob tanlang, sotib oling va istalgan vaqtda oʻqing yoki tinglang.</translation>
        </message>
        <message id="about.string3">
            <source>about.string3</source>
            <translation>Yuklab olingan kitoblar internetsiz ham ochiladi.</translation>
        </message>
        <message id="about.string4">
            <source>about.string4</source>
            <translation>Qavmirim boʻlimida oʻqish rejasi va tanlangan asarlar jamlangan.</translation>
        </message>
        <message id="about.string5">
            <source>about.string5</source>
            <translation>Bitta hisob bilan bir nechta qurilmada foydalanishingiz mumkin.</translation>
        </message>
        <message id="about.string6">
            <source>about.string6</source>
            <translation>Taklif va savollaringizni nashriyotimizga yuboring.</translation>
        </message>
        <message id="about.title">
            <source>about.title</source>
            <translation>Ilova haqida</translation>
        </message>
        <message id="about.ver">
            <source>about.ver</source>
            <translation>Versiya</translation>
        </message>
        <message id="audio.only_downloaded">
            <source>audio.only_downloaded</source>
            <translation>Yuklab olinganlar</translation>
        </message>
        <message id="audio.sort">
            <source>audio.sort</source>
            <translation>Saralash</translation>
        </message>
        <message id="book.all">
            <source>book.all</source>
            <translation>Barchasi</translation>
        </message>
        <message id="book.only_downloaded">
            <source>book.only_downloaded</source>
            <translation>Yuklab olinganlar</translation>
        </message>
        <message id="book.sort">
            <source>book.sort</source>
            <translation>Saralash</translation>
        </message>
        <message id="btsheet.buy">
            <source>btsheet.buy</source>
            <translation>Sotib olish</translation>
        </message>
        <message id="btsheet.delete">
            <source>btsheet.delete</source>
            <translation>Oʻchirish</translation>
        </message>
        <message id="btsheet.download">
            <source>btsheet.download</source>
            <translation>Yuklab olish</translation>
        </message>
        <message id="btsheet.downloading">
            <source>btsheet.downloading</source>
            <translation>Yuklanmoqda</translation>
        </message>
        <message id="btsheet.listen">
            <source>btsheet.listen</source>
            <translation>Tinglash</translation>
        </message>
        <message id="btsheet.mun">
            <source>btsheet.mun</source>
            <translation>Mundarija</translation>
        </message>
        <message id="btsheet.muq">
            <source>btsheet.muq</source>
            <translation>Muqaddima</translation>
        </message>
        <message id="btsheet.price">
            <source>btsheet.price</source>
            <translation>Narxi:</translation>
        </message>
        <message id="btsheet.read">
            <source>btsheet.read</source>
            <translation>Oʻqish</translation>
        </message>
        <message id="btsheet.remove">
            <source>btsheet.remove</source>
            <translation>Oʻchirish</translation>
        </message>
        <message id="btsheet.sum">
            <source>btsheet.sum</source>
            <translation>soʻm</translation>
        </message>
        <message id="card.bought">
            <source>card.bought</source>
            <translation>sotib olingan</translation>
        </message>
        <message id="card.saved">
            <source>card.saved</source>
            <translation>saqlangan</translation>
        </message>
        <message id="catalogue.unreachable">
            <source>catalogue.unreachable</source>
            <translation>Katalogga ulanib boʻlmadi. Internet aloqasini tekshiring.</translation>
        </message>
        <message id="code.field">
            <source>code.field</source>
            <translation>Tasdiqlash kodi</translation>
        </message>
        <message id="common.back">
            <source>common.back</source>
            <translation>Orqaga</translation>
        </message>
        <message id="common.cancel">
            <source>common.cancel</source>
            <translation>Bekor qilish</translation>
        </message>
        <message id="common.close">
            <source>common.close</source>
            <translation>Yopish</translation>
        </message>
        <message id="common.coming_soon">
            <source>common.coming_soon</source>
            <translation>Bu boʻlim hali tayyor emas</translation>
        </message>
        <message id="common.error">
            <source>common.error</source>
            <translation>Xatolik yuz berdi</translation>
        </message>
        <message id="common.loading">
            <source>common.loading</source>
            <translation>Yuklanmoqda…</translation>
        </message>
        <message id="common.ok">
            <source>common.ok</source>
            <translation>OK</translation>
        </message>
        <message id="common.retry">
            <source>common.retry</source>
            <translation>Qayta urinish</translation>
        </message>
        <message id="common.text_cut">
            <source>common.text_cut</source>
            <translation>Matnning qolgani juda uzun, koʻrsatilmadi.</translation>
        </message>
        <message id="compact.back">
            <source>compact.back</source>
            <translation>Orqaga</translation>
        </message>
        <message id="compact.bought">
            <source>compact.bought</source>
            <translation>sotib olingan</translation>
        </message>
        <message id="compact.close">
            <source>compact.close</source>
            <translation>Yopish</translation>
        </message>
        <message id="compact.delete_failed">
            <source>compact.delete_failed</source>
            <translation>Faylni oʻchirib boʻlmadi</translation>
        </message>
        <message id="compact.empty_page">
            <source>compact.empty_page</source>
            <translation>Bu boʻlim bu yerda koʻrsatilmaydi</translation>
        </message>
        <message id="compact.language">
            <source>compact.language</source>
            <translation>Til</translation>
        </message>
        <message id="compact.more">
            <source>compact.more</source>
            <translation>Yana</translation>
        </message>
        <message id="compact.open_failed">
            <source>compact.open_failed</source>
            <translation>Audiokitobni ochib boʻlmadi</translation>
        </message>
        <message id="compact.page_soon">
            <source>compact.page_soon</source>
            <translation>Bu sahifa tez orada qoʻshiladi</translation>
        </message>
        <message id="compact.profile_soon">
            <source>compact.profile_soon</source>
            <translation>Profil sahifasi tez orada</translation>
        </message>
        <message id="compact.selected">
            <source>compact.selected</source>
            <translation>tanlangan</translation>
        </message>
        <message id="compact.selection">
            <source>compact.selection</source>
            <translation>Tanlash</translation>
        </message>
        <message id="compact.sort_list">
            <source>compact.sort_list</source>
            <translation>Tartib</translation>
        </message>
        <message id="deleted">
            <source>deleted</source>
            <translation>oʻchirildi</translation>
        </message>
        <message id="dialog.no">
            <source>dialog.no</source>
            <translation>Yoʻq</translation>
        </message>
        <message id="dialog.yes">
            <source>dialog.yes</source>
            <translation>Ha</translation>
        </message>
        <message id="discount_page.all_buyed">
            <source>discount_page.all_buyed</source>
            <translation>Chegirmadagi barcha kitoblarni sotib olgansiz</translation>
        </message>
        <message id="forget.confirm">
            <source>forget.confirm</source>
            <translation>Tasdiqlash</translation>
        </message>
        <message id="forget.next">
            <source>forget.next</source>
            <translation>Keyingi</translation>
        </message>
        <message id="home.discount">
            <source>home.discount</source>
            <translation>Chegirmalar</translation>
        </message>
        <message id="incorrectPassword">
            <source>incorrectPassword</source>
            <translation>Parol notoʻgʻri</translation>
        </message>
        <message id="list.empty">
            <source>list.empty</source>
            <translation>Bu yerda hozircha hech narsa yoʻq</translation>
        </message>
        <message id="list.load_failed">
            <source>list.load_failed</source>
            <translation>Roʻyxatni yuklab boʻlmadi</translation>
        </message>
        <message id="login.browser_failed">
            <source>login.browser_failed</source>
            <translation>Brauzer ochilmadi</translation>
        </message>
        <message id="login.enter_email_phone">
            <source>login.enter_email_phone</source>
            <translation>E-pochta yoki telefon raqamni toʻgʻri kiriting</translation>
        </message>
        <message id="login.enter_password">
            <source>login.enter_password</source>
            <translation>Parol kamida 6 belgidan iborat boʻlsin</translation>
        </message>
        <message id="login.forget">
            <source>login.forget</source>
            <translation>Parolni unutdingizmi?</translation>
        </message>
        <message id="login.hide_password">
            <source>login.hide_password</source>
            <translation>Parolni yashirish</translation>
        </message>
        <message id="login.info">
            <source>login.info</source>
            <translation>Hisobingiz qurilmalar chegarasiga yetdi. Boshqa qurilmadan chiqing yoki biz bilan bogʻlaning.</translation>
        </message>
        <message id="login.lg_btn">
            <source>login.lg_btn</source>
            <translation>Kirish</translation>
        </message>
        <message id="login.lg_txt">
            <source>login.lg_txt</source>
            <translation>E-pochta yoki telefon raqam</translation>
        </message>
        <message id="login.or">
            <source>login.or</source>
            <translation>yoki</translation>
        </message>
        <message id="login.provider_failed">
            <source>login.provider_failed</source>
            <translation>%1 orqali kirib boʻlmadi</translation>
        </message>
        <message id="login.provider_unavailable">
            <source>login.provider_unavailable</source>
            <translation>%1 orqali kirish bu kompyuterda mavjud emas</translation>
        </message>
        <message id="login.ps_txt">
            <source>login.ps_txt</source>
            <translation>Parol</translation>
        </message>
        <message id="login.reg">
            <source>login.reg</source>
            <translation>Roʻyxatdan oʻtish</translation>
        </message>
        <message id="login.show_password">
            <source>login.show_password</source>
            <translation>Parolni koʻrsatish</translation>
        </message>
        <message id="login.waiting_for_browser">
            <source>login.waiting_for_browser</source>
            <translation>Brauzerdagi kirish kutilmoqda</translation>
        </message>
        <message id="login.welcome">
            <source>login.welcome</source>
            <translation>Xush kelibsiz!</translation>
        </message>
        <message id="login.with_provider">
            <source>login.with_provider</source>
            <translation>%1 orqali kirish</translation>
        </message>
        <message id="nav.about">
            <source>nav.about</source>
            <translation>Ilova haqida</translation>
        </message>
        <message id="nav.audios">
            <source>nav.audios</source>
            <translation>Audio</translation>
        </message>
        <message id="nav.audios_desktop">
            <source>nav.audios_desktop</source>
            <translation>Audiokitoblarim</translation>
        </message>
        <message id="nav.authors">
            <source>nav.authors</source>
            <translation>Mualliflar</translation>
        </message>
        <message id="nav.books">
            <source>nav.books</source>
            <translation>Kitoblar</translation>
        </message>
        <message id="nav.books_desktop">
            <source>nav.books_desktop</source>
            <translation>Kitoblarim</translation>
        </message>
        <message id="nav.only_qavmirim">
            <source>nav.only_qavmirim</source>
            <translation>Faqat Qavmirim</translation>
        </message>
        <message id="nav.profile">
            <source>nav.profile</source>
            <translation>Profil</translation>
        </message>
        <message id="nav.qavmirim">
            <source>nav.qavmirim</source>
            <translation>Qavmirim</translation>
        </message>
        <message id="nav.saved">
            <source>nav.saved</source>
            <translation>Saqlanganlar</translation>
        </message>
        <message id="nav.shop">
            <source>nav.shop</source>
            <translation>Doʻkon</translation>
        </message>
        <message id="new_password.title">
            <source>new_password.title</source>
            <translation>Yangi parol</translation>
        </message>
        <message id="payments.date">
            <source>payments.date</source>
            <translation>Sana</translation>
        </message>
        <message id="payments.id">
            <source>payments.id</source>
            <translation>Buyurtma raqami</translation>
        </message>
        <message id="payments.load_failed">
            <source>payments.load_failed</source>
            <translation>Buyurtmalar tarixini yuklab boʻlmadi</translation>
        </message>
        <message id="payments.login">
            <source>payments.login</source>
            <translation>Buyurtmalar tarixini koʻrish uchun tizimga kiring</translation>
        </message>
        <message id="payments.no_item">
            <source>payments.no_item</source>
            <translation>Hali buyurtmalar yoʻq</translation>
        </message>
        <message id="payments.price">
            <source>payments.price</source>
            <translation>Summa</translation>
        </message>
        <message id="payments.title">
            <source>payments.title</source>
            <translation>Buyurtmalar tarixi</translation>
        </message>
        <message id="payments.tizim">
            <source>payments.tizim</source>
            <translation>Toʻlov tizimi</translation>
        </message>
        <message id="player.back10">
            <source>player.back10</source>
            <translation>10 soniya orqaga</translation>
        </message>
        <message id="player.cancel_download">
            <source>player.cancel_download</source>
            <translation>Yuklashni bekor qilish</translation>
        </message>
        <message id="player.car">
            <source>player.car</source>
            <translation>Avtomobil rejimi</translation>
        </message>
        <message id="player.chapters">
            <source>player.chapters</source>
            <translation>Boblar</translation>
        </message>
        <message id="player.chapters_failed">
            <source>player.chapters_failed</source>
            <translation>Boblar roʻyxatini yuklab boʻlmadi</translation>
        </message>
        <message id="player.close">
            <source>player.close</source>
            <translation>Pleyerni yopish</translation>
        </message>
        <message id="player.current_chapter">
            <source>player.current_chapter</source>
            <translation>Hozir tinglanayotgan bob</translation>
        </message>
        <message id="player.download_all">
            <source>player.download_all</source>
            <translation>Hammasini yuklab olish</translation>
        </message>
        <message id="player.download_chapter">
            <source>player.download_chapter</source>
            <translation>Bobni yuklab olish</translation>
        </message>
        <message id="player.download_failed">
            <source>player.download_failed</source>
            <translation>Bobni yuklab boʻlmadi</translation>
        </message>
        <message id="player.forward10">
            <source>player.forward10</source>
            <translation>10 soniya oldinga</translation>
        </message>
        <message id="player.loop_all">
            <source>player.loop_all</source>
            <translation>Hammasini takrorlash</translation>
        </message>
        <message id="player.loop_one">
            <source>player.loop_one</source>
            <translation>Bitta bobni takrorlash</translation>
        </message>
        <message id="player.minute15">
            <source>player.minute15</source>
            <translation>15 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute30">
            <source>player.minute30</source>
            <translation>30 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute45">
            <source>player.minute45</source>
            <translation>45 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute60">
            <source>player.minute60</source>
            <translation>60 daqiqadan soʻng</translation>
        </message>
        <message id="player.next">
            <source>player.next</source>
            <translation>Keyingi bob</translation>
        </message>
        <message id="player.no_audio_output">
            <source>player.no_audio_output</source>
            <translation>Ovoz chiqaradigan qurilma yoʻq: bob ovozsiz ijro etiladi</translation>
        </message>
        <message id="player.one_item">
            <source>player.one_item</source>
            <translation>Bitta bob</translation>
        </message>
        <message id="player.open">
            <source>player.open</source>
            <translation>Pleyerni ochish</translation>
        </message>
        <message id="player.play_failed">
            <source>player.play_failed</source>
            <translation>Bobni ijro etib boʻlmadi</translation>
        </message>
        <message id="player.play_pause">
            <source>player.play_pause</source>
            <translation>Ijro etish / pauza</translation>
        </message>
        <message id="player.previous">
            <source>player.previous</source>
            <translation>Oldingi bob</translation>
        </message>
        <message id="player.section">
            <source>player.section</source>
            <translation>Boblar</translation>
        </message>
        <message id="player.seek">
            <source>player.seek</source>
            <translation>Bob joylashuvi</translation>
        </message>
        <message id="player.sp_simple">
            <source>player.sp_simple</source>
            <translation>Oddiy</translation>
        </message>
        <message id="player.speed">
            <source>player.speed</source>
            <translation>Ijro tezligi</translation>
        </message>
        <message id="player.stop_all">
            <source>player.stop_all</source>
            <translation>Yuklashni toʻxtatish</translation>
        </message>
        <message id="player.timer">
            <source>player.timer</source>
            <translation>Takrorlash va uyqu taymeri</translation>
        </message>
        <message id="player.volume">
            <source>player.volume</source>
            <translation>Ovoz balandligi</translation>
        </message>
        <message id="profile.about">
            <source>profile.about</source>
            <translation>Ilova haqida</translation>
        </message>
        <message id="profile.account">
            <source>profile.account</source>
            <translation>Hisob</translation>
        </message>
        <message id="profile.authors">
            <source>profile.authors</source>
            <translation>Mualliflar</translation>
        </message>
        <message id="profile.change_username">
            <source>profile.change_username</source>
            <translation>Loginni oʻzgartirish</translation>
        </message>
        <message id="profile.contact">
            <source>profile.contact</source>
            <translation>Biz bilan bogʻlanish</translation>
        </message>
        <message id="profile.current_login">
            <source>profile.current_login</source>
            <translation>Joriy login</translation>
        </message>
        <message id="profile.delete_account">
            <source>profile.delete_account</source>
            <translation>Hisobni oʻchirish</translation>
        </message>
        <message id="profile.discount">
            <source>profile.discount</source>
            <translation>Chegirmalar</translation>
        </message>
        <message id="profile.do_you_want_delete_account">
            <source>profile.do_you_want_delete_account</source>
            <translation>Hisobingizni oʻchirmoqchimisiz? Tasdiqlash kodi yuboriladi.</translation>
        </message>
        <message id="profile.do_you_want_logout">
            <source>profile.do_you_want_logout</source>
            <translation>Hisobdan chiqmoqchimisiz?</translation>
        </message>
        <message id="profile.doyouwantdelete">
            <source>profile.doyouwantdelete</source>
            <translation>Hisobni oʻchirmoqchimisiz?</translation>
        </message>
        <message id="profile.language">
            <source>profile.language</source>
            <translation>Ilova tili</translation>
        </message>
        <message id="profile.login_or_register">
            <source>profile.login_or_register</source>
            <translation>Kirish yoki roʻyxatdan oʻtish</translation>
        </message>
        <message id="profile.logout">
            <source>profile.logout</source>
            <translation>Chiqish</translation>
        </message>
        <message id="profile.no">
            <source>profile.no</source>
            <translation>Yoʻq</translation>
        </message>
        <message id="profile.ourapps">
            <source>profile.ourapps</source>
            <translation>Bizning ilovalarimiz</translation>
        </message>
        <message id="profile.payments">
            <source>profile.payments</source>
            <translation>Toʻlovlar tarixi</translation>
        </message>
        <message id="profile.readed">
            <source>profile.readed</source>
            <translation>Oʻqilganlar</translation>
        </message>
        <message id="profile.theme">
            <source>profile.theme</source>
            <translation>Kunduzgi / tungi rejim</translation>
        </message>
        <message id="profile.yes">
            <source>profile.yes</source>
            <translation>Ha</translation>
        </message>
        <message id="profile.you_are_not_logged_in">
            <source>profile.you_are_not_logged_in</source>
            <translation>Siz hali tizimga kirmagansiz</translation>
        </message>
        <message id="qavmirim.about_qavmirim">
            <source>qavmirim.about_qavmirim</source>
            <translation>Qavmirim haqida</translation>
        </message>
        <message id="qavmirim.all_books">
            <source>qavmirim.all_books</source>
            <translation>Barcha kitoblar</translation>
        </message>
        <message id="qavmirim.app_audio">
            <source>qavmirim.app_audio</source>
            <translation>Audiokitoblar ilovasi</translation>
        </message>
        <message id="qavmirim.app_kids">
            <source>qavmirim.app_kids</source>
            <translation>Bolalar kitoblari ilovasi</translation>
        </message>
        <message id="qavmirim.audiobooks">
            <source>qavmirim.audiobooks</source>
            <translation>Audiokitoblar</translation>
        </message>
        <message id="qavmirim.back">
            <source>qavmirim.back</source>
            <translation>Orqaga</translation>
        </message>
        <message id="qavmirim.batafsil">
            <source>qavmirim.batafsil</source>
            <translation>Batafsil</translation>
        </message>
        <message id="qavmirim.books">
            <source>qavmirim.books</source>
            <translation>Kitoblar</translation>
        </message>
        <message id="qavmirim.link_failed">
            <source>qavmirim.link_failed</source>
            <translation>Sahifani ochib boʻlmadi</translation>
        </message>
        <message id="qavmirim.malumot">
            <source>qavmirim.malumot</source>
            <translation>Ustoz butun umrini ilm va taʼlimga bagʻishlagan. U yuzdan ortiq kitob yozgan, ularda odob, oila, tarix va tarbiya haqida sodda tilda soʻz yuritadi. Ustozning suhbatlari audiokitob sifatida ham tinglanadi, kitoblari esa olti bosqichli mutolaa rejasi boʻyicha oʻqiladi.</translation>
        </message>
        <message id="qavmirim.name">
            <source>qavmirim.name</source>
            <translation>Qavmirim ustoz</translation>
        </message>
        <message id="qavmirim.next">
            <source>qavmirim.next</source>
            <translation>Davom etish</translation>
        </message>
        <message id="qavmirim.not_read_mark">
            <source>qavmirim.not_read_mark</source>
            <translation>oʻqilmagan</translation>
        </message>
        <message id="qavmirim.only_qavmir">
            <source>qavmirim.only_qavmir</source>
            <translation>Faqat Qavmirim kitoblari</translation>
        </message>
        <message id="qavmirim.qavmir_text_books">
            <source>qavmirim.qavmir_text_books</source>
            <translation>Roʻyxatlarda qaysi kitoblar koʻrsatilsin?</translation>
        </message>
        <message id="qavmirim.qisqacha">
            <source>qavmirim.qisqacha</source>
            <translation>Qisqacha maʼlumot</translation>
        </message>
        <message id="qavmirim.read_mark">
            <source>qavmirim.read_mark</source>
            <translation>oʻqilgan</translation>
        </message>
        <message id="qavmirim.reading_system">
            <source>qavmirim.reading_system</source>
            <translation>Mutolaa rejasi</translation>
        </message>
        <message id="qavmirim.texts">
            <source>qavmirim.texts</source>
            <translation>Qavmirim haqida matnlar</translation>
        </message>
        <message id="qavmirim.texts_empty">
            <source>qavmirim.texts_empty</source>
            <translation>Matnlar hozircha yoʻq</translation>
        </message>
        <message id="qavmirim.texts_failed">
            <source>qavmirim.texts_failed</source>
            <translation>Matnlarni oʻqib boʻlmadi</translation>
        </message>
        <message id="read_system.erkin">
            <source>read_system.erkin</source>
            <translation>Erkin mutolaa</translation>
        </message>
        <message id="read_system.fifth">
            <source>read_system.fifth</source>
            <translation>Beshinchi bosqich</translation>
        </message>
        <message id="read_system.first">
            <source>read_system.first</source>
            <translation>Birinchi bosqich</translation>
        </message>
        <message id="read_system.forth">
            <source>read_system.forth</source>
            <translation>Toʻrtinchi bosqich</translation>
        </message>
        <message id="read_system.second">
            <source>read_system.second</source>
            <translation>Ikkinchi bosqich</translation>
        </message>
        <message id="read_system.third">
            <source>read_system.third</source>
            <translation>Uchinchi bosqich</translation>
        </message>
        <message id="reader.bookmark">
            <source>reader.bookmark</source>
            <translation>Xatchoʻplar</translation>
        </message>
        <message id="reader.bookmark_failed">
            <source>reader.bookmark_failed</source>
            <translation>Xatchoʻpni saqlab boʻlmadi</translation>
        </message>
        <message id="reader.bookmark_page">
            <source>reader.bookmark_page</source>
            <translation>Sahifani xatchoʻplash</translation>
        </message>
        <message id="reader.color">
            <source>reader.color</source>
            <translation>Sahifa rangi</translation>
        </message>
        <message id="reader.color_dark">
            <source>reader.color_dark</source>
            <translation>Qorongʻi sahifa</translation>
        </message>
        <message id="reader.color_light">
            <source>reader.color_light</source>
            <translation>Oq sahifa</translation>
        </message>
        <message id="reader.color_sepia">
            <source>reader.color_sepia</source>
            <translation>Sariq sahifa</translation>
        </message>
        <message id="reader.delete_bookmark">
            <source>reader.delete_bookmark</source>
            <translation>Xatchoʻpni oʻchirish</translation>
        </message>
        <message id="reader.mark_failed">
            <source>reader.mark_failed</source>
            <translation>Belgini saqlab boʻlmadi</translation>
        </message>
        <message id="reader.marked_as_read">
            <source>reader.marked_as_read</source>
            <translation>Kitob oʻqilganlar roʻyxatiga qoʻshildi</translation>
        </message>
        <message id="reader.no">
            <source>reader.no</source>
            <translation>Yoʻq</translation>
        </message>
        <message id="reader.not_found">
            <source>reader.not_found</source>
            <translation>Oʻqilgan kitoblar yoʻq</translation>
        </message>
        <message id="reader.open_failed">
            <source>reader.open_failed</source>
            <translation>Kitobni ochib boʻlmadi. Uni oʻchirib, qayta yuklab oling.</translation>
        </message>
        <message id="reader.page_number">
            <source>reader.page_number</source>
            <translation>Sahifa</translation>
        </message>
        <message id="reader.readed">
            <source>reader.readed</source>
            <translation>Kitobni oʻqilgan deb belgilaysizmi?</translation>
        </message>
        <message id="reader.sections">
            <source>reader.sections</source>
            <translation>Mundarija</translation>
        </message>
        <message id="reader.settings">
            <source>reader.settings</source>
            <translation>Oʻqish sozlamalari</translation>
        </message>
        <message id="reader.side_panel">
            <source>reader.side_panel</source>
            <translation>Yon panel</translation>
        </message>
        <message id="reader.text">
            <source>reader.text</source>
            <translation>Matn oʻlchami</translation>
        </message>
        <message id="reader.toolbar">
            <source>reader.toolbar</source>
            <translation>Oʻquvchi asboblar paneli</translation>
        </message>
        <message id="reader.yes">
            <source>reader.yes</source>
            <translation>Ha</translation>
        </message>
        <message id="reg.about_profile">
            <source>reg.about_profile</source>
            <translation>Roʻyxatdan oʻtib, siz foydalanish shartlariga rozilik bildirasiz.</translation>
        </message>
        <message id="reg.back">
            <source>reg.back</source>
            <translation>Orqaga</translation>
        </message>
        <message id="reg.city_txt">
            <source>reg.city_txt</source>
            <translation>Shahar</translation>
        </message>
        <message id="reg.enter_email_code">
            <source>reg.enter_email_code</source>
            <translation>E-pochtangizga yuborilgan kodni kiriting</translation>
        </message>
        <message id="reg.enter_email_phone">
            <source>reg.enter_email_phone</source>
            <translation>Iltimos, e-pochta yoki telefon raqam kiriting</translation>
        </message>
        <message id="reg.enter_first">
            <source>reg.enter_first</source>
            <translation>Ismingizni kiriting (kamida 3 harf)</translation>
        </message>
        <message id="reg.enter_last">
            <source>reg.enter_last</source>
            <translation>Familiyangizni kiriting (kamida 3 harf)</translation>
        </message>
        <message id="reg.enter_password">
            <source>reg.enter_password</source>
            <translation>Parol kamida 6 belgi boʻlishi kerak</translation>
        </message>
        <message id="reg.enter_sms_code">
            <source>reg.enter_sms_code</source>
            <translation>SMS orqali yuborilgan kodni kiriting</translation>
        </message>
        <message id="reg.first_name">
            <source>reg.first_name</source>
            <translation>Ism</translation>
        </message>
        <message id="reg.invalid_pass">
            <source>reg.invalid_pass</source>
            <translation>Parollar mos kelmadi</translation>
        </message>
        <message id="reg.last_name">
            <source>reg.last_name</source>
            <translation>Familiya</translation>
        </message>
        <message id="reg.lg_txt">
            <source>reg.lg_txt</source>
            <translation>E-pochta yoki telefon raqam</translation>
        </message>
        <message id="reg.phone">
            <source>reg.phone</source>
            <translation>Telefon raqam</translation>
        </message>
        <message id="reg.ps_txt">
            <source>reg.ps_txt</source>
            <translation>Parol</translation>
        </message>
        <message id="reg.pscon_txt">
            <source>reg.pscon_txt</source>
            <translation>Parolni takrorlang</translation>
        </message>
        <message id="reg.reg">
            <source>reg.reg</source>
            <translation>Roʻyxatdan oʻtish</translation>
        </message>
        <message id="reg.reg_btn">
            <source>reg.reg_btn</source>
            <translation>Davom etish</translation>
        </message>
        <message id="reg.terms_desktop">
            <source>reg.terms_desktop</source>
            <translation>Foydalanish shartlari</translation>
        </message>
        <message id="search.clear">
            <source>search.clear</source>
            <translation>Tozalash</translation>
        </message>
        <message id="search.failed">
            <source>search.failed</source>
            <translation>Roʻyxatni oʻqib boʻlmadi</translation>
        </message>
        <message id="search.not_found">
            <source>search.not_found</source>
            <translation>Hech narsa topilmadi</translation>
        </message>
        <message id="search.title">
            <source>search.title</source>
            <translation>Qidirish</translation>
        </message>
        <message id="shop.all">
            <source>shop.all</source>
            <translation>Barchasi</translation>
        </message>
        <message id="shop.audiobooks">
            <source>shop.audiobooks</source>
            <translation>Audiokitoblar</translation>
        </message>
        <message id="shop.books">
            <source>shop.books</source>
            <translation>Kitoblar</translation>
        </message>
        <message id="shop.buyed_all_audiobooks">
            <source>shop.buyed_all_audiobooks</source>
            <translation>Barcha audiokitoblarni sotib olgansiz</translation>
        </message>
        <message id="shop.buyed_all_books">
            <source>shop.buyed_all_books</source>
            <translation>Siz barcha kitoblarni sotib olgansiz</translation>
        </message>
        <message id="shop.qva_all">
            <source>shop.qva_all</source>
            <translation>«Qoravel» turkumi audiokitoblari</translation>
        </message>
        <message id="shop.qvb_all">
            <source>shop.qvb_all</source>
            <translation>«Qoravel» turkumi kitoblari</translation>
        </message>
        <message id="sort.name">
            <source>sort.name</source>
            <translation>Nomi boʻyicha</translation>
        </message>
        <message id="sort.priced">
            <source>sort.priced</source>
            <translation>Narxi boʻyicha</translation>
        </message>
        <message id="sort.time">
            <source>sort.time</source>
            <translation>Vaqti boʻyicha</translation>
        </message>
        <message id="toast.badRequest">
            <source>toast.badRequest</source>
            <translation>Soʻrov notoʻgʻri</translation>
        </message>
        <message id="toast.browser_not_opened">
            <source>toast.browser_not_opened</source>
            <translation>Brauzerda manzil ochilmadi:</translation>
        </message>
        <message id="toast.deviceNotFound">
            <source>toast.deviceNotFound</source>
            <translation>Qurilma topilmadi</translation>
        </message>
        <message id="toast.download_disk_full">
            <source>toast.download_disk_full</source>
            <translation>Diskda joy qolmadi: yuklab olinmadi</translation>
        </message>
        <message id="toast.download_failed">
            <source>toast.download_failed</source>
            <translation>Yuklab olinmadi</translation>
        </message>
        <message id="toast.emptyField">
            <source>toast.emptyField</source>
            <translation>Barcha maydonlarni toʻldiring</translation>
        </message>
        <message id="toast.invalidUsername">
            <source>toast.invalidUsername</source>
            <translation>Login notoʻgʻri kiritilgan</translation>
        </message>
        <message id="toast.library_reset">
            <source>toast.library_reset</source>
            <translation>Kutubxona fayli shikastlangan edi va qaytadan yaratildi.</translation>
        </message>
        <message id="toast.mediaNotFound">
            <source>toast.mediaNotFound</source>
            <translation>Kitob topilmadi</translation>
        </message>
        <message id="toast.no_internet">
            <source>toast.no_internet</source>
            <translation>Internet aloqasi yoʻq</translation>
        </message>
        <message id="toast.opened_not_stored">
            <source>toast.opened_not_stored</source>
            <translation>Ochildi, lekin bu belgi saqlanmadi</translation>
        </message>
        <message id="toast.remove_failed">
            <source>toast.remove_failed</source>
            <translation>Fayllarni oʻchirib boʻlmadi</translation>
        </message>
        <message id="toast.saved_not_stored">
            <source>toast.saved_not_stored</source>
            <translation>Saqlanganlar roʻyxati yangilanmadi</translation>
        </message>
        <message id="toast.serverError">
            <source>toast.serverError</source>
            <translation>Serverda xatolik yuz berdi</translation>
        </message>
        <message id="toast.settings_not_saved">
            <source>toast.settings_not_saved</source>
            <translation>Sozlamalar saqlanmadi</translation>
        </message>
        <message id="toast.settings_not_saved_disk_full">
            <source>toast.settings_not_saved_disk_full</source>
            <translation>Diskda joy qolmadi: sozlamalar saqlanmadi</translation>
        </message>
        <message id="toast.signin_not_saved">
            <source>toast.signin_not_saved</source>
            <translation>Kirish maʼlumotlari saqlanmadi</translation>
        </message>
        <message id="toast.signout_not_saved">
            <source>toast.signout_not_saved</source>
            <translation>Hisobdan chiqish saqlanmadi: qayta urinib koʻring</translation>
        </message>
        <message id="toast.tempUserNotFound">
            <source>toast.tempUserNotFound</source>
            <translation>Tasdiqlash muddati oʻtgan. Qaytadan roʻyxatdan oʻting</translation>
        </message>
        <message id="toast.tooManyRequest">
            <source>toast.tooManyRequest</source>
            <translation>Juda koʻp urinish. Birozdan soʻng qayta urinib koʻring</translation>
        </message>
        <message id="toast.unauthorized">
            <source>toast.unauthorized</source>
            <translation>Login yoki parol notoʻgʻri</translation>
        </message>
        <message id="toast.userMediaExists">
            <source>toast.userMediaExists</source>
            <translation>Bu kitob sizda allaqachon bor</translation>
        </message>
        <message id="toast.user_exists">
            <source>toast.user_exists</source>
            <translation>Bunday foydalanuvchi allaqachon mavjud</translation>
        </message>
        <message id="toast.wrong_confirmation_code">
            <source>toast.wrong_confirmation_code</source>
            <translation>Tasdiqlash kodi notoʻgʻri</translation>
        </message>
        <message id="toast.wrong_user">
            <source>toast.wrong_user</source>
            <translation>Foydalanuvchi topilmadi</translation>
        </message>
        <message id="toolbar.language">
            <source>toolbar.language</source>
            <translation>Til</translation>
        </message>
        <message id="toolbar.theme">
            <source>toolbar.theme</source>
            <translation>Kunduzgi yoki tungi koʻrinish</translation>
        </message>
    </context>
</TS>
