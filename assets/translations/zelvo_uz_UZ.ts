<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uz_UZ">
    <context>
        <name>zelvo</name>
        <message id="about.string1">
            <source>about.string1</source>
            <translation>Zelvo eBook — нашриётимизнинг электрон ва аудио китоблари учун илова.</translation>
        </message>
        <message id="about.string2">
            <source>about.string2</source>
            <translation>Дўкондан китоб танланг, сотиб олинг ва исталган вақтда ўқинг ёки тингланг.</translation>
        </message>
        <message id="about.string3">
            <source>about.string3</source>
            <translation>Юклаб олинган китоблар интернетсиз ҳам очилади.</translation>
        </message>
        <message id="about.string4">
            <source>about.string4</source>
            <translation>Қавмирим бўлимида ўқиш режаси ва танланган асарлар жамланган.</translation>
        </message>
        <message id="about.string5">
            <source>about.string5</source>
            <translation>Битта ҳисоб билан бир нечта қурилмада фойдаланишингиз мумкин.</translation>
        </message>
        <message id="about.string6">
            <source>about.string6</source>
            <translation>Таклиф ва саволларингизни нашриётимизга юборинг.</translation>
        </message>
        <message id="about.title">
            <source>about.title</source>
            <translation>Илова ҳақида</translation>
        </message>
        <message id="about.ver">
            <source>about.ver</source>
            <translation>Версия</translation>
        </message>
        <message id="audio.only_downloaded">
            <source>audio.only_downloaded</source>
            <translation>Юклаб олинганлар</translation>
        </message>
        <message id="audio.sort">
            <source>audio.sort</source>
            <translation>Саралаш</translation>
        </message>
        <message id="book.all">
            <source>book.all</source>
            <translation>Барчаси</translation>
        </message>
        <message id="book.only_downloaded">
            <source>book.only_downloaded</source>
            <translation>Юклаб олинганлар</translation>
        </message>
        <message id="book.sort">
            <source>book.sort</source>
            <translation>Саралаш</translation>
        </message>
        <message id="btsheet.buy">
            <source>btsheet.buy</source>
            <translation>Сотиб олиш</translation>
        </message>
        <message id="btsheet.delete">
            <source>btsheet.delete</source>
            <translation>Ўчириш</translation>
        </message>
        <message id="btsheet.download">
            <source>btsheet.download</source>
            <translation>Юклаб олиш</translation>
        </message>
        <message id="btsheet.downloading">
            <source>btsheet.downloading</source>
            <translation>Юкланмоқда</translation>
        </message>
        <message id="btsheet.listen">
            <source>btsheet.listen</source>
            <translation>Тинглаш</translation>
        </message>
        <message id="btsheet.mun">
            <source>btsheet.mun</source>
            <translation>Мундарижа</translation>
        </message>
        <message id="btsheet.muq">
            <source>btsheet.muq</source>
            <translation>Муқаддима</translation>
        </message>
        <message id="btsheet.price">
            <source>btsheet.price</source>
            <translation>Нархи:</translation>
        </message>
        <message id="btsheet.read">
            <source>btsheet.read</source>
            <translation>Ўқиш</translation>
        </message>
        <message id="btsheet.remove">
            <source>btsheet.remove</source>
            <translation>Ўчириш</translation>
        </message>
        <message id="btsheet.sum">
            <source>btsheet.sum</source>
            <translation>сўм</translation>
        </message>
        <message id="card.bought">
            <source>card.bought</source>
            <translation>сотиб олинган</translation>
        </message>
        <message id="card.saved">
            <source>card.saved</source>
            <translation>сақланган</translation>
        </message>
        <message id="catalogue.unreachable">
            <source>catalogue.unreachable</source>
            <translation>Каталогга уланиб бўлмади. Интернет алоқасини текширинг.</translation>
        </message>
        <message id="code.field">
            <source>code.field</source>
            <translation>Тасдиқлаш коди</translation>
        </message>
        <message id="common.back">
            <source>common.back</source>
            <translation>Орқага</translation>
        </message>
        <message id="common.cancel">
            <source>common.cancel</source>
            <translation>Бекор қилиш</translation>
        </message>
        <message id="common.close">
            <source>common.close</source>
            <translation>Ёпиш</translation>
        </message>
        <message id="common.coming_soon">
            <source>common.coming_soon</source>
            <translation>Бу бўлим ҳали тайёр эмас</translation>
        </message>
        <message id="common.error">
            <source>common.error</source>
            <translation>Хатолик юз берди</translation>
        </message>
        <message id="common.loading">
            <source>common.loading</source>
            <translation>Юкланмоқда…</translation>
        </message>
        <message id="common.ok">
            <source>common.ok</source>
            <translation>ОК</translation>
        </message>
        <message id="common.retry">
            <source>common.retry</source>
            <translation>Қайта уриниш</translation>
        </message>
        <message id="common.text_cut">
            <source>common.text_cut</source>
            <translation>Матннинг қолгани жуда узун, кўрсатилмади.</translation>
        </message>
        <message id="compact.back">
            <source>compact.back</source>
            <translation>Орқага</translation>
        </message>
        <message id="compact.bought">
            <source>compact.bought</source>
            <translation>сотиб олинган</translation>
        </message>
        <message id="compact.close">
            <source>compact.close</source>
            <translation>Ёпиш</translation>
        </message>
        <message id="compact.delete_failed">
            <source>compact.delete_failed</source>
            <translation>Файлни ўчириб бўлмади</translation>
        </message>
        <message id="compact.empty_page">
            <source>compact.empty_page</source>
            <translation>Бу бўлим бу ерда кўрсатилмайди</translation>
        </message>
        <message id="compact.language">
            <source>compact.language</source>
            <translation>Тил</translation>
        </message>
        <message id="compact.more">
            <source>compact.more</source>
            <translation>Яна</translation>
        </message>
        <message id="compact.open_failed">
            <source>compact.open_failed</source>
            <translation>Аудиокитобни очиб бўлмади</translation>
        </message>
        <message id="compact.page_soon">
            <source>compact.page_soon</source>
            <translation>Бу саҳифа тез орада қўшилади</translation>
        </message>
        <message id="compact.profile_soon">
            <source>compact.profile_soon</source>
            <translation>Профил саҳифаси тез орада</translation>
        </message>
        <message id="compact.selected">
            <source>compact.selected</source>
            <translation>танланган</translation>
        </message>
        <message id="compact.selection">
            <source>compact.selection</source>
            <translation>Танлаш</translation>
        </message>
        <message id="compact.sort_list">
            <source>compact.sort_list</source>
            <translation>Тартиб</translation>
        </message>
        <message id="deleted">
            <source>deleted</source>
            <translation>ўчирилди</translation>
        </message>
        <message id="dialog.no">
            <source>dialog.no</source>
            <translation>Йўқ</translation>
        </message>
        <message id="dialog.yes">
            <source>dialog.yes</source>
            <translation>Ҳа</translation>
        </message>
        <message id="discount_page.all_buyed">
            <source>discount_page.all_buyed</source>
            <translation>Чегирмадаги барча китобларни сотиб олгансиз</translation>
        </message>
        <message id="forget.confirm">
            <source>forget.confirm</source>
            <translation>Тасдиқлаш</translation>
        </message>
        <message id="forget.next">
            <source>forget.next</source>
            <translation>Кейинги</translation>
        </message>
        <message id="home.discount">
            <source>home.discount</source>
            <translation>Чегирмалар</translation>
        </message>
        <message id="incorrectPassword">
            <source>incorrectPassword</source>
            <translation>Парол нотўғри</translation>
        </message>
        <message id="list.empty">
            <source>list.empty</source>
            <translation>Бу ерда ҳозирча ҳеч нарса йўқ</translation>
        </message>
        <message id="list.load_failed">
            <source>list.load_failed</source>
            <translation>Рўйхатни юклаб бўлмади</translation>
        </message>
        <message id="login.browser_failed">
            <source>login.browser_failed</source>
            <translation>Браузер очилмади</translation>
        </message>
        <message id="login.enter_email_phone">
            <source>login.enter_email_phone</source>
            <translation>Э-почта ёки телефон рақамни тўғри киритинг</translation>
        </message>
        <message id="login.enter_password">
            <source>login.enter_password</source>
            <translation>Парол камида 6 белгидан иборат бўлсин</translation>
        </message>
        <message id="login.forget">
            <source>login.forget</source>
            <translation>Паролни унутдингизми?</translation>
        </message>
        <message id="login.hide_password">
            <source>login.hide_password</source>
            <translation>Паролни яшириш</translation>
        </message>
        <message id="login.info">
            <source>login.info</source>
            <translation>Ҳисобингиз қурилмалар чегарасига етди. Бошқа қурилмадан чиқинг ёки биз билан боғланинг.</translation>
        </message>
        <message id="login.lg_btn">
            <source>login.lg_btn</source>
            <translation>Кириш</translation>
        </message>
        <message id="login.lg_txt">
            <source>login.lg_txt</source>
            <translation>Э-почта ёки телефон рақам</translation>
        </message>
        <message id="login.or">
            <source>login.or</source>
            <translation>ёки</translation>
        </message>
        <message id="login.provider_failed">
            <source>login.provider_failed</source>
            <translation>%1 орқали кириб бўлмади</translation>
        </message>
        <message id="login.provider_unavailable">
            <source>login.provider_unavailable</source>
            <translation>%1 орқали кириш бу компьютерда мавжуд эмас</translation>
        </message>
        <message id="login.ps_txt">
            <source>login.ps_txt</source>
            <translation>Парол</translation>
        </message>
        <message id="login.reg">
            <source>login.reg</source>
            <translation>Рўйхатдан ўтиш</translation>
        </message>
        <message id="login.show_password">
            <source>login.show_password</source>
            <translation>Паролни кўрсатиш</translation>
        </message>
        <message id="login.waiting_for_browser">
            <source>login.waiting_for_browser</source>
            <translation>Браузердаги кириш кутилмоқда</translation>
        </message>
        <message id="login.welcome">
            <source>login.welcome</source>
            <translation>Хуш келибсиз!</translation>
        </message>
        <message id="login.with_provider">
            <source>login.with_provider</source>
            <translation>%1 орқали кириш</translation>
        </message>
        <message id="nav.about">
            <source>nav.about</source>
            <translation>Илова ҳақида</translation>
        </message>
        <message id="nav.audios">
            <source>nav.audios</source>
            <translation>Аудио</translation>
        </message>
        <message id="nav.audios_desktop">
            <source>nav.audios_desktop</source>
            <translation>Аудиокитобларим</translation>
        </message>
        <message id="nav.authors">
            <source>nav.authors</source>
            <translation>Муаллифлар</translation>
        </message>
        <message id="nav.books">
            <source>nav.books</source>
            <translation>Китоблар</translation>
        </message>
        <message id="nav.books_desktop">
            <source>nav.books_desktop</source>
            <translation>Китобларим</translation>
        </message>
        <message id="nav.only_qavmirim">
            <source>nav.only_qavmirim</source>
            <translation>Фақат Қавмирим</translation>
        </message>
        <message id="nav.profile">
            <source>nav.profile</source>
            <translation>Профил</translation>
        </message>
        <message id="nav.qavmirim">
            <source>nav.qavmirim</source>
            <translation>Қавмирим</translation>
        </message>
        <message id="nav.saved">
            <source>nav.saved</source>
            <translation>Сақланганлар</translation>
        </message>
        <message id="nav.shop">
            <source>nav.shop</source>
            <translation>Дўкон</translation>
        </message>
        <message id="new_password.title">
            <source>new_password.title</source>
            <translation>Янги парол</translation>
        </message>
        <message id="payments.date">
            <source>payments.date</source>
            <translation>Сана</translation>
        </message>
        <message id="payments.id">
            <source>payments.id</source>
            <translation>Буюртма рақами</translation>
        </message>
        <message id="payments.load_failed">
            <source>payments.load_failed</source>
            <translation>Буюртмалар тарихини юклаб бўлмади</translation>
        </message>
        <message id="payments.login">
            <source>payments.login</source>
            <translation>Буюртмалар тарихини кўриш учун тизимга киринг</translation>
        </message>
        <message id="payments.no_item">
            <source>payments.no_item</source>
            <translation>Ҳали буюртмалар йўқ</translation>
        </message>
        <message id="payments.price">
            <source>payments.price</source>
            <translation>Сумма</translation>
        </message>
        <message id="payments.title">
            <source>payments.title</source>
            <translation>Буюртмалар тарихи</translation>
        </message>
        <message id="payments.tizim">
            <source>payments.tizim</source>
            <translation>Тўлов тизими</translation>
        </message>
        <message id="player.back10">
            <source>player.back10</source>
            <translation>10 сония орқага</translation>
        </message>
        <message id="player.cancel_download">
            <source>player.cancel_download</source>
            <translation>Юклашни бекор қилиш</translation>
        </message>
        <message id="player.car">
            <source>player.car</source>
            <translation>Автомобиль режими</translation>
        </message>
        <message id="player.chapters">
            <source>player.chapters</source>
            <translation>Боблар</translation>
        </message>
        <message id="player.chapters_failed">
            <source>player.chapters_failed</source>
            <translation>Боблар рўйхатини юклаб бўлмади</translation>
        </message>
        <message id="player.close">
            <source>player.close</source>
            <translation>Плейерни ёпиш</translation>
        </message>
        <message id="player.current_chapter">
            <source>player.current_chapter</source>
            <translation>Ҳозир тингланаётган боб</translation>
        </message>
        <message id="player.download_all">
            <source>player.download_all</source>
            <translation>Ҳаммасини юклаб олиш</translation>
        </message>
        <message id="player.download_chapter">
            <source>player.download_chapter</source>
            <translation>Бобни юклаб олиш</translation>
        </message>
        <message id="player.download_failed">
            <source>player.download_failed</source>
            <translation>Бобни юклаб бўлмади</translation>
        </message>
        <message id="player.forward10">
            <source>player.forward10</source>
            <translation>10 сония олдинга</translation>
        </message>
        <message id="player.loop_all">
            <source>player.loop_all</source>
            <translation>Ҳаммасини такрорлаш</translation>
        </message>
        <message id="player.loop_one">
            <source>player.loop_one</source>
            <translation>Битта бобни такрорлаш</translation>
        </message>
        <message id="player.minute15">
            <source>player.minute15</source>
            <translation>15 дақиқадан сўнг</translation>
        </message>
        <message id="player.minute30">
            <source>player.minute30</source>
            <translation>30 дақиқадан сўнг</translation>
        </message>
        <message id="player.minute45">
            <source>player.minute45</source>
            <translation>45 дақиқадан сўнг</translation>
        </message>
        <message id="player.minute60">
            <source>player.minute60</source>
            <translation>60 дақиқадан сўнг</translation>
        </message>
        <message id="player.next">
            <source>player.next</source>
            <translation>Кейинги боб</translation>
        </message>
        <message id="player.no_audio_output">
            <source>player.no_audio_output</source>
            <translation>Овоз чиқарадиган қурилма йўқ: боб овозсиз ижро этилади</translation>
        </message>
        <message id="player.one_item">
            <source>player.one_item</source>
            <translation>Битта боб</translation>
        </message>
        <message id="player.open">
            <source>player.open</source>
            <translation>Плейерни очиш</translation>
        </message>
        <message id="player.play_failed">
            <source>player.play_failed</source>
            <translation>Бобни ижро этиб бўлмади</translation>
        </message>
        <message id="player.play_pause">
            <source>player.play_pause</source>
            <translation>Ижро этиш / пауза</translation>
        </message>
        <message id="player.previous">
            <source>player.previous</source>
            <translation>Олдинги боб</translation>
        </message>
        <message id="player.section">
            <source>player.section</source>
            <translation>Боблар</translation>
        </message>
        <message id="player.seek">
            <source>player.seek</source>
            <translation>Боб жойлашуви</translation>
        </message>
        <message id="player.sp_simple">
            <source>player.sp_simple</source>
            <translation>Оддий</translation>
        </message>
        <message id="player.speed">
            <source>player.speed</source>
            <translation>Ижро тезлиги</translation>
        </message>
        <message id="player.stop_all">
            <source>player.stop_all</source>
            <translation>Юклашни тўхтатиш</translation>
        </message>
        <message id="player.timer">
            <source>player.timer</source>
            <translation>Такрорлаш ва уйқу таймери</translation>
        </message>
        <message id="player.volume">
            <source>player.volume</source>
            <translation>Овоз баландлиги</translation>
        </message>
        <message id="profile.about">
            <source>profile.about</source>
            <translation>Илова ҳақида</translation>
        </message>
        <message id="profile.account">
            <source>profile.account</source>
            <translation>Ҳисоб</translation>
        </message>
        <message id="profile.authors">
            <source>profile.authors</source>
            <translation>Муаллифлар</translation>
        </message>
        <message id="profile.change_username">
            <source>profile.change_username</source>
            <translation>Логинни ўзгартириш</translation>
        </message>
        <message id="profile.contact">
            <source>profile.contact</source>
            <translation>Биз билан боғланиш</translation>
        </message>
        <message id="profile.current_login">
            <source>profile.current_login</source>
            <translation>Жорий логин</translation>
        </message>
        <message id="profile.delete_account">
            <source>profile.delete_account</source>
            <translation>Ҳисобни ўчириш</translation>
        </message>
        <message id="profile.discount">
            <source>profile.discount</source>
            <translation>Чегирмалар</translation>
        </message>
        <message id="profile.do_you_want_delete_account">
            <source>profile.do_you_want_delete_account</source>
            <translation>Ҳисобингизни ўчирмоқчимисиз? Тасдиқлаш коди юборилади.</translation>
        </message>
        <message id="profile.do_you_want_logout">
            <source>profile.do_you_want_logout</source>
            <translation>Ҳисобдан чиқмоқчимисиз?</translation>
        </message>
        <message id="profile.doyouwantdelete">
            <source>profile.doyouwantdelete</source>
            <translation>Ҳисобни ўчирмоқчимисиз?</translation>
        </message>
        <message id="profile.language">
            <source>profile.language</source>
            <translation>Илова тили</translation>
        </message>
        <message id="profile.login_or_register">
            <source>profile.login_or_register</source>
            <translation>Кириш ёки рўйхатдан ўтиш</translation>
        </message>
        <message id="profile.logout">
            <source>profile.logout</source>
            <translation>Чиқиш</translation>
        </message>
        <message id="profile.no">
            <source>profile.no</source>
            <translation>Йўқ</translation>
        </message>
        <message id="profile.ourapps">
            <source>profile.ourapps</source>
            <translation>Бизнинг иловаларимиз</translation>
        </message>
        <message id="profile.payments">
            <source>profile.payments</source>
            <translation>Тўловлар тарихи</translation>
        </message>
        <message id="profile.readed">
            <source>profile.readed</source>
            <translation>Ўқилганлар</translation>
        </message>
        <message id="profile.theme">
            <source>profile.theme</source>
            <translation>Кундузги / тунги режим</translation>
        </message>
        <message id="profile.yes">
            <source>profile.yes</source>
            <translation>Ҳа</translation>
        </message>
        <message id="profile.you_are_not_logged_in">
            <source>profile.you_are_not_logged_in</source>
            <translation>Сиз ҳали тизимга кирмагансиз</translation>
        </message>
        <message id="qavmirim.about_qavmirim">
            <source>qavmirim.about_qavmirim</source>
            <translation>Қавмирим ҳақида</translation>
        </message>
        <message id="qavmirim.all_books">
            <source>qavmirim.all_books</source>
            <translation>Барча китоблар</translation>
        </message>
        <message id="qavmirim.app_audio">
            <source>qavmirim.app_audio</source>
            <translation>Аудиокитоблар иловаси</translation>
        </message>
        <message id="qavmirim.app_kids">
            <source>qavmirim.app_kids</source>
            <translation>Болалар китоблари иловаси</translation>
        </message>
        <message id="qavmirim.audiobooks">
            <source>qavmirim.audiobooks</source>
            <translation>Аудиокитоблар</translation>
        </message>
        <message id="qavmirim.back">
            <source>qavmirim.back</source>
            <translation>Орқага</translation>
        </message>
        <message id="qavmirim.batafsil">
            <source>qavmirim.batafsil</source>
            <translation>Батафсил</translation>
        </message>
        <message id="qavmirim.books">
            <source>qavmirim.books</source>
            <translation>Китоблар</translation>
        </message>
        <message id="qavmirim.link_failed">
            <source>qavmirim.link_failed</source>
            <translation>Саҳифани очиб бўлмади</translation>
        </message>
        <message id="qavmirim.malumot">
            <source>qavmirim.malumot</source>
            <translation>Устоз бутун умрини илм ва таълимга бағишлаган. У юздан ортиқ китоб ёзган, уларда одоб, оила, тарих ва тарбия ҳақида содда тилда сўз юритади. Устознинг суҳбатлари аудиокитоб сифатида ҳам тингланади, китоблари эса олти босқичли мутолаа режаси бўйича ўқилади.</translation>
        </message>
        <message id="qavmirim.name">
            <source>qavmirim.name</source>
            <translation>Қавмирим устоз</translation>
        </message>
        <message id="qavmirim.next">
            <source>qavmirim.next</source>
            <translation>Давом этиш</translation>
        </message>
        <message id="qavmirim.not_read_mark">
            <source>qavmirim.not_read_mark</source>
            <translation>ўқилмаган</translation>
        </message>
        <message id="qavmirim.only_qavmir">
            <source>qavmirim.only_qavmir</source>
            <translation>Фақат Қавмирим китоблари</translation>
        </message>
        <message id="qavmirim.qavmir_text_books">
            <source>qavmirim.qavmir_text_books</source>
            <translation>Рўйхатларда қайси китоблар кўрсатилсин?</translation>
        </message>
        <message id="qavmirim.qisqacha">
            <source>qavmirim.qisqacha</source>
            <translation>Қисқача маълумот</translation>
        </message>
        <message id="qavmirim.read_mark">
            <source>qavmirim.read_mark</source>
            <translation>ўқилган</translation>
        </message>
        <message id="qavmirim.reading_system">
            <source>qavmirim.reading_system</source>
            <translation>Мутолаа режаси</translation>
        </message>
        <message id="qavmirim.texts">
            <source>qavmirim.texts</source>
            <translation>Қавмирим ҳақида матнлар</translation>
        </message>
        <message id="qavmirim.texts_empty">
            <source>qavmirim.texts_empty</source>
            <translation>Матнлар ҳозирча йўқ</translation>
        </message>
        <message id="qavmirim.texts_failed">
            <source>qavmirim.texts_failed</source>
            <translation>Матнларни ўқиб бўлмади</translation>
        </message>
        <message id="read_system.erkin">
            <source>read_system.erkin</source>
            <translation>Эркин мутолаа</translation>
        </message>
        <message id="read_system.fifth">
            <source>read_system.fifth</source>
            <translation>Бешинчи босқич</translation>
        </message>
        <message id="read_system.first">
            <source>read_system.first</source>
            <translation>Биринчи босқич</translation>
        </message>
        <message id="read_system.forth">
            <source>read_system.forth</source>
            <translation>Тўртинчи босқич</translation>
        </message>
        <message id="read_system.second">
            <source>read_system.second</source>
            <translation>Иккинчи босқич</translation>
        </message>
        <message id="read_system.third">
            <source>read_system.third</source>
            <translation>Учинчи босқич</translation>
        </message>
        <message id="reader.bookmark">
            <source>reader.bookmark</source>
            <translation>Хатчўплар</translation>
        </message>
        <message id="reader.bookmark_failed">
            <source>reader.bookmark_failed</source>
            <translation>Хатчўпни сақлаб бўлмади</translation>
        </message>
        <message id="reader.bookmark_page">
            <source>reader.bookmark_page</source>
            <translation>Саҳифани хатчўплаш</translation>
        </message>
        <message id="reader.color">
            <source>reader.color</source>
            <translation>Саҳифа ранги</translation>
        </message>
        <message id="reader.color_dark">
            <source>reader.color_dark</source>
            <translation>Қоронғи саҳифа</translation>
        </message>
        <message id="reader.color_light">
            <source>reader.color_light</source>
            <translation>Оқ саҳифа</translation>
        </message>
        <message id="reader.color_sepia">
            <source>reader.color_sepia</source>
            <translation>Сариқ саҳифа</translation>
        </message>
        <message id="reader.delete_bookmark">
            <source>reader.delete_bookmark</source>
            <translation>Хатчўпни ўчириш</translation>
        </message>
        <message id="reader.mark_failed">
            <source>reader.mark_failed</source>
            <translation>Белгини сақлаб бўлмади</translation>
        </message>
        <message id="reader.marked_as_read">
            <source>reader.marked_as_read</source>
            <translation>Китоб ўқилганлар рўйхатига қўшилди</translation>
        </message>
        <message id="reader.no">
            <source>reader.no</source>
            <translation>Йўқ</translation>
        </message>
        <message id="reader.not_found">
            <source>reader.not_found</source>
            <translation>Ўқилган китоблар йўқ</translation>
        </message>
        <message id="reader.open_failed">
            <source>reader.open_failed</source>
            <translation>Китобни очиб бўлмади. Уни ўчириб, қайта юклаб олинг.</translation>
        </message>
        <message id="reader.page_number">
            <source>reader.page_number</source>
            <translation>Саҳифа</translation>
        </message>
        <message id="reader.readed">
            <source>reader.readed</source>
            <translation>Китобни ўқилган деб белгилайсизми?</translation>
        </message>
        <message id="reader.sections">
            <source>reader.sections</source>
            <translation>Мундарижа</translation>
        </message>
        <message id="reader.settings">
            <source>reader.settings</source>
            <translation>Ўқиш созламалари</translation>
        </message>
        <message id="reader.side_panel">
            <source>reader.side_panel</source>
            <translation>Ён панел</translation>
        </message>
        <message id="reader.text">
            <source>reader.text</source>
            <translation>Матн ўлчами</translation>
        </message>
        <message id="reader.toolbar">
            <source>reader.toolbar</source>
            <translation>Ўқувчи асбоблар панели</translation>
        </message>
        <message id="reader.yes">
            <source>reader.yes</source>
            <translation>Ҳа</translation>
        </message>
        <message id="reg.about_profile">
            <source>reg.about_profile</source>
            <translation>Рўйхатдан ўтиб, сиз фойдаланиш шартларига розилик билдирасиз.</translation>
        </message>
        <message id="reg.back">
            <source>reg.back</source>
            <translation>Орқага</translation>
        </message>
        <message id="reg.city_txt">
            <source>reg.city_txt</source>
            <translation>Шаҳар</translation>
        </message>
        <message id="reg.enter_email_code">
            <source>reg.enter_email_code</source>
            <translation>Э-почтангизга юборилган кодни киритинг</translation>
        </message>
        <message id="reg.enter_email_phone">
            <source>reg.enter_email_phone</source>
            <translation>Илтимос, э-почта ёки телефон рақам киритинг</translation>
        </message>
        <message id="reg.enter_first">
            <source>reg.enter_first</source>
            <translation>Исмингизни киритинг (камида 3 ҳарф)</translation>
        </message>
        <message id="reg.enter_last">
            <source>reg.enter_last</source>
            <translation>Фамилиянгизни киритинг (камида 3 ҳарф)</translation>
        </message>
        <message id="reg.enter_password">
            <source>reg.enter_password</source>
            <translation>Парол камида 6 белги бўлиши керак</translation>
        </message>
        <message id="reg.enter_sms_code">
            <source>reg.enter_sms_code</source>
            <translation>SMS орқали юборилган кодни киритинг</translation>
        </message>
        <message id="reg.first_name">
            <source>reg.first_name</source>
            <translation>Исм</translation>
        </message>
        <message id="reg.invalid_pass">
            <source>reg.invalid_pass</source>
            <translation>Пароллар мос келмади</translation>
        </message>
        <message id="reg.last_name">
            <source>reg.last_name</source>
            <translation>Фамилия</translation>
        </message>
        <message id="reg.lg_txt">
            <source>reg.lg_txt</source>
            <translation>Э-почта ёки телефон рақам</translation>
        </message>
        <message id="reg.phone">
            <source>reg.phone</source>
            <translation>Телефон рақам</translation>
        </message>
        <message id="reg.ps_txt">
            <source>reg.ps_txt</source>
            <translation>Парол</translation>
        </message>
        <message id="reg.pscon_txt">
            <source>reg.pscon_txt</source>
            <translation>Паролни такрорланг</translation>
        </message>
        <message id="reg.reg">
            <source>reg.reg</source>
            <translation>Рўйхатдан ўтиш</translation>
        </message>
        <message id="reg.reg_btn">
            <source>reg.reg_btn</source>
            <translation>Давом этиш</translation>
        </message>
        <message id="reg.terms_desktop">
            <source>reg.terms_desktop</source>
            <translation>Фойдаланиш шартлари</translation>
        </message>
        <message id="search.clear">
            <source>search.clear</source>
            <translation>Тозалаш</translation>
        </message>
        <message id="search.failed">
            <source>search.failed</source>
            <translation>Рўйхатни ўқиб бўлмади</translation>
        </message>
        <message id="search.not_found">
            <source>search.not_found</source>
            <translation>Ҳеч нарса топилмади</translation>
        </message>
        <message id="search.title">
            <source>search.title</source>
            <translation>Қидириш</translation>
        </message>
        <message id="shop.all">
            <source>shop.all</source>
            <translation>Барчаси</translation>
        </message>
        <message id="shop.audiobooks">
            <source>shop.audiobooks</source>
            <translation>Аудиокитоблар</translation>
        </message>
        <message id="shop.books">
            <source>shop.books</source>
            <translation>Китоблар</translation>
        </message>
        <message id="shop.buyed_all_audiobooks">
            <source>shop.buyed_all_audiobooks</source>
            <translation>Барча аудиокитобларни сотиб олгансиз</translation>
        </message>
        <message id="shop.buyed_all_books">
            <source>shop.buyed_all_books</source>
            <translation>Сиз барча китобларни сотиб олгансиз</translation>
        </message>
        <message id="shop.qva_all">
            <source>shop.qva_all</source>
            <translation>«Қоравел» туркуми аудиокитоблари</translation>
        </message>
        <message id="shop.qvb_all">
            <source>shop.qvb_all</source>
            <translation>«Қоравел» туркуми китоблари</translation>
        </message>
        <message id="sort.name">
            <source>sort.name</source>
            <translation>Номи бўйича</translation>
        </message>
        <message id="sort.priced">
            <source>sort.priced</source>
            <translation>Нархи бўйича</translation>
        </message>
        <message id="sort.time">
            <source>sort.time</source>
            <translation>Вақти бўйича</translation>
        </message>
        <message id="toast.badRequest">
            <source>toast.badRequest</source>
            <translation>Сўров нотўғри</translation>
        </message>
        <message id="toast.browser_not_opened">
            <source>toast.browser_not_opened</source>
            <translation>Браузерда манзил очилмади:</translation>
        </message>
        <message id="toast.deviceNotFound">
            <source>toast.deviceNotFound</source>
            <translation>Қурилма топилмади</translation>
        </message>
        <message id="toast.download_disk_full">
            <source>toast.download_disk_full</source>
            <translation>Дискда жой қолмади: юклаб олинмади</translation>
        </message>
        <message id="toast.download_failed">
            <source>toast.download_failed</source>
            <translation>Юклаб олинмади</translation>
        </message>
        <message id="toast.emptyField">
            <source>toast.emptyField</source>
            <translation>Барча майдонларни тўлдиринг</translation>
        </message>
        <message id="toast.invalidUsername">
            <source>toast.invalidUsername</source>
            <translation>Логин нотўғри киритилган</translation>
        </message>
        <message id="toast.library_reset">
            <source>toast.library_reset</source>
            <translation>Кутубхона файли шикастланган эди ва қайтадан яратилди.</translation>
        </message>
        <message id="toast.mediaNotFound">
            <source>toast.mediaNotFound</source>
            <translation>Китоб топилмади</translation>
        </message>
        <message id="toast.no_internet">
            <source>toast.no_internet</source>
            <translation>Интернет алоқаси йўқ</translation>
        </message>
        <message id="toast.opened_not_stored">
            <source>toast.opened_not_stored</source>
            <translation>Очилди, лекин бу белги сақланмади</translation>
        </message>
        <message id="toast.remove_failed">
            <source>toast.remove_failed</source>
            <translation>Файлларни ўчириб бўлмади</translation>
        </message>
        <message id="toast.saved_not_stored">
            <source>toast.saved_not_stored</source>
            <translation>Сақланганлар рўйхати янгиланмади</translation>
        </message>
        <message id="toast.serverError">
            <source>toast.serverError</source>
            <translation>Серверда хатолик юз берди</translation>
        </message>
        <message id="toast.settings_not_saved">
            <source>toast.settings_not_saved</source>
            <translation>Созламалар сақланмади</translation>
        </message>
        <message id="toast.settings_not_saved_disk_full">
            <source>toast.settings_not_saved_disk_full</source>
            <translation>Дискда жой қолмади: созламалар сақланмади</translation>
        </message>
        <message id="toast.signin_not_saved">
            <source>toast.signin_not_saved</source>
            <translation>Кириш маълумотлари сақланмади</translation>
        </message>
        <message id="toast.signout_not_saved">
            <source>toast.signout_not_saved</source>
            <translation>Ҳисобдан чиқиш сақланмади: қайта уриниб кўринг</translation>
        </message>
        <message id="toast.tempUserNotFound">
            <source>toast.tempUserNotFound</source>
            <translation>Тасдиқлаш муддати ўтган. Қайтадан рўйхатдан ўтинг</translation>
        </message>
        <message id="toast.tooManyRequest">
            <source>toast.tooManyRequest</source>
            <translation>Жуда кўп уриниш. Бироздан сўнг қайта уриниб кўринг</translation>
        </message>
        <message id="toast.unauthorized">
            <source>toast.unauthorized</source>
            <translation>Логин ёки парол нотўғри</translation>
        </message>
        <message id="toast.userMediaExists">
            <source>toast.userMediaExists</source>
            <translation>Бу китоб сизда аллақачон бор</translation>
        </message>
        <message id="toast.user_exists">
            <source>toast.user_exists</source>
            <translation>Бундай фойдаланувчи аллақачон мавжуд</translation>
        </message>
        <message id="toast.wrong_confirmation_code">
            <source>toast.wrong_confirmation_code</source>
            <translation>Тасдиқлаш коди нотўғри</translation>
        </message>
        <message id="toast.wrong_user">
            <source>toast.wrong_user</source>
            <translation>Фойдаланувчи топилмади</translation>
        </message>
        <message id="toolbar.language">
            <source>toolbar.language</source>
            <translation>Тил</translation>
        </message>
        <message id="toolbar.theme">
            <source>toolbar.theme</source>
            <translation>Кундузги ёки тунги кўриниш</translation>
        </message>
    </context>
</TS>
