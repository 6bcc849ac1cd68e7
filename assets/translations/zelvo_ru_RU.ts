<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>zelvo</name>
        <message id="about.string1">
            <source>about.string1</source>
            <translation>Zelvo eBook — приложение для электронных и аудиокниг нашего издательства.</translation>
        </message>
        <message id="about.string2">
            <source>about.string2</source>
            <translation>Выбирайте книги в магазине, покупайте и читайте или слушайте в любое время.</translation>
        </message>
        <message id="about.string3">
            <source>about.string3</source>
            <translation>Загруженные книги открываются и без интернета.</translation>
        </message>
        <message id="about.string4">
            <source>about.string4</source>
            <translation>В разделе Кавмирим собраны план чтения и избранные произведения.</translation>
        </message>
        <message id="about.string5">
            <source>about.string5</source>
            <translation>Одной учётной записью можно пользоваться на нескольких устройствах.</translation>
        </message>
        <message id="about.string6">
            <source>about.string6</source>
            <translation>Присылайте свои предложения и вопросы нашему издательству.</translation>
        </message>
        <message id="about.title">
            <source>about.title</source>
            <translation>О приложении</translation>
        </message>
        <message id="about.ver">
            <source>about.ver</source>
            <translation>Версия</translation>
        </message>
        <message id="audio.only_downloaded">
            <source>audio.only_downloaded</source>
            <translation>Скачанные</translation>
        </message>
        <message id="audio.sort">
            <source>audio.sort</source>
            <translation>Сортировка</translation>
        </message>
        <message id="book.all">
            <source>book.all</source>
            <translation>Все</translation>
        </message>
        <message id="book.only_downloaded">
            <source>book.only_downloaded</source>
            <translation>Загруженные</translation>
        </message>
        <message id="book.sort">
            <source>book.sort</source>
            <translation>Сортировка</translation>
        </message>
        <message id="btsheet.buy">
            <source>btsheet.buy</source>
            <translation>Купить</translation>
        </message>
        <message id="btsheet.delete">
            <source>btsheet.delete</source>
            <translation>Удалить</translation>
        </message>
        <message id="btsheet.download">
            <source>btsheet.download</source>
            <translation>Скачать</translation>
        </message>
        <message id="btsheet.downloading">
            <source>btsheet.downloading</source>
            <translation>Загружается</translation>
        </message>
        <message id="btsheet.listen">
            <source>btsheet.listen</source>
            <translation>Слушать</translation>
        </message>
        <message id="btsheet.mun">
            <source>btsheet.mun</source>
            <translation>Содержание</translation>
        </message>
        <message id="btsheet.muq">
            <source>btsheet.muq</source>
            <translation>Аннотация</translation>
        </message>
        <message id="btsheet.price">
            <source>btsheet.price</source>
            <translation>Цена:</translation>
        </message>
        <message id="btsheet.read">
            <source>btsheet.read</source>
            <translation>Читать</translation>
        </message>
        <message id="btsheet.remove">
            <source>btsheet.remove</source>
            <translation>Удалить</translation>
        </message>
        <message id="btsheet.sum">
            <source>btsheet.sum</source>
            <translation>сум</translation>
        </message>
        <message id="card.bought">
            <source>card.bought</source>
            <translation>куплено</translation>
        </message>
        <message id="card.saved">
            <source>card.saved</source>
            <translation>сохранено</translation>
        </message>
        <message id="catalogue.unreachable">
            <source>catalogue.unreachable</source>
            <translation>Не удалось связаться с каталогом. Проверьте подключение к интернету.</translation>
        </message>
        <message id="code.field">
            <source>code.field</source>
            <translation>Код подтверждения</translation>
        </message>
        <message id="common.back">
            <source>common.back</source>
            <translation>Назад</translation>
        </message>
        <message id="common.cancel">
            <source>common.cancel</source>
            <translation>Отмена</translation>
        </message>
        <message id="common.close">
            <source>common.close</source>
            <translation>Закрыть</translation>
        </message>
        <message id="common.coming_soon">
            <source>common.coming_soon</source>
            <translation>Этот раздел ещё не готов</translation>
        </message>
        <message id="common.error">
            <source>common.error</source>
            <translation>Произошла ошибка</translation>
        </message>
        <message id="common.loading">
            <source>common.loading</source>
            <translation>Загрузка…</translation>
        </message>
        <message id="common.ok">
            <source>common.ok</source>
            <translation>ОК</translation>
        </message>
        <message id="common.retry">
            <source>common.retry</source>
            <translation>Повторить</translation>
        </message>
        <message id="common.text_cut">
            <source>common.text_cut</source>
            <translation>Остаток текста слишком длинный и не показан.</translation>
        </message>
        <message id="compact.back">
            <source>compact.back</source>
            <translation>Назад</translation>
        </message>
        <message id="compact.bought">
            <source>compact.bought</source>
            <translation>куплено</translation>
        </message>
        <message id="compact.close">
            <source>compact.close</source>
            <translation>Закрыть</translation>
        </message>
        <message id="compact.delete_failed">
            <source>compact.delete_failed</source>
            <translation>Не удалось удалить файл</translation>
        </message>
        <message id="compact.empty_page">
            <source>compact.empty_page</source>
            <translation>Этот раздел здесь не показывается</translation>
        </message>
        <message id="compact.language">
            <source>compact.language</source>
            <translation>Язык</translation>
        </message>
        <message id="compact.more">
            <source>compact.more</source>
            <translation>Ещё</translation>
        </message>
        <message id="compact.open_failed">
            <source>compact.open_failed</source>
            <translation>Не удалось открыть аудиокнигу</translation>
        </message>
        <message id="compact.page_soon">
            <source>compact.page_soon</source>
            <translation>Эта страница скоро появится</translation>
        </message>
        <message id="compact.profile_soon">
            <source>compact.profile_soon</source>
            <translation>Страница профиля скоро появится</translation>
        </message>
        <message id="compact.selected">
            <source>compact.selected</source>
            <translation>выбрано</translation>
        </message>
        <message id="compact.selection">
            <source>compact.selection</source>
            <translation>Выбрать</translation>
        </message>
        <message id="compact.sort_list">
            <source>compact.sort_list</source>
            <translation>Порядок</translation>
        </message>
        <message id="deleted">
            <source>deleted</source>
            <translation>удалено</translation>
        </message>
        <message id="dialog.no">
            <source>dialog.no</source>
            <translation>Нет</translation>
        </message>
        <message id="dialog.yes">
            <source>dialog.yes</source>
            <translation>Да</translation>
        </message>
        <message id="discount_page.all_buyed">
            <source>discount_page.all_buyed</source>
            <translation>Вы купили все книги со скидкой</translation>
        </message>
        <message id="forget.confirm">
            <source>forget.confirm</source>
            <translation>Подтверждение</translation>
        </message>
        <message id="forget.next">
            <source>forget.next</source>
            <translation>Далее</translation>
        </message>
        <message id="home.discount">
            <source>home.discount</source>
            <translation>Скидки</translation>
        </message>
        <message id="incorrectPassword">
            <source>incorrectPassword</source>
            <translation>Неверный пароль</translation>
        </message>
        <message id="list.empty">
            <source>list.empty</source>
            <translation>Здесь пока ничего нет</translation>
        </message>
        <message id="list.load_failed">
            <source>list.load_failed</source>
            <translation>Не удалось загрузить список</translation>
        </message>
        <message id="login.browser_failed">
            <source>login.browser_failed</source>
            <translation>Не удалось открыть браузер</translation>
        </message>
        <message id="login.enter_email_phone">
            <source>login.enter_email_phone</source>
            <translation>Введите корректный e-mail или номер телефона</translation>
        </message>
        <message id="login.enter_password">
            <source>login.enter_password</source>
            <translation>Пароль должен содержать не менее 6 символов</translation>
        </message>
        <message id="login.forget">
            <source>login.forget</source>
            <translation>Забыли пароль?</translation>
        </message>
        <message id="login.hide_password">
            <source>login.hide_password</source>
            <translation>Скрыть пароль</translation>
        </message>
        <message id="login.info">
            <source>login.info</source>
            <translation>Достигнут предел устройств для вашей учётной записи. Выйдите на другом устройстве или свяжитесь с нами.</translation>
        </message>
        <message id="login.lg_btn">
            <source>login.lg_btn</source>
            <translation>Войти</translation>
        </message>
        <message id="login.lg_txt">
            <source>login.lg_txt</source>
            <translation>Эл. почта или номер телефона</translation>
        </message>
        <message id="login.or">
            <source>login.or</source>
            <translation>или</translation>
        </message>
        <message id="login.provider_failed">
            <source>login.provider_failed</source>
            <translation>Не удалось войти через %1</translation>
        </message>
        <message id="login.provider_unavailable">
            <source>login.provider_unavailable</source>
            <translation>Вход через %1 недоступен на этом компьютере</translation>
        </message>
        <message id="login.ps_txt">
            <source>login.ps_txt</source>
            <translation>Пароль</translation>
        </message>
        <message id="login.reg">
            <source>login.reg</source>
            <translation>Регистрация</translation>
        </message>
        <message id="login.show_password">
            <source>login.show_password</source>
            <translation>Показать пароль</translation>
        </message>
        <message id="login.waiting_for_browser">
            <source>login.waiting_for_browser</source>
            <translation>Ожидание входа в браузере</translation>
        </message>
        <message id="login.welcome">
            <source>login.welcome</source>
            <translation>Добро пожаловать!</translation>
        </message>
        <message id="login.with_provider">
            <source>login.with_provider</source>
            <translation>Войти через %1</translation>
        </message>
        <message id="nav.about">
            <source>nav.about</source>
            <translation>О приложении</translation>
        </message>
        <message id="nav.audios">
            <source>nav.audios</source>
            <translation>Аудио</translation>
        </message>
        <message id="nav.audios_desktop">
            <source>nav.audios_desktop</source>
            <translation>Мои аудиокниги</translation>
        </message>
        <message id="nav.authors">
            <source>nav.authors</source>
            <translation>Авторы</translation>
        </message>
        <message id="nav.books">
            <source>nav.books</source>
            <translation>Книги</translation>
        </message>
        <message id="nav.books_desktop">
            <source>nav.books_desktop</source>
            <translation>Мои книги</translation>
        </message>
        <message id="nav.only_qavmirim">
            <source>nav.only_qavmirim</source>
            <translation>Только Кавмирим</translation>
        </message>
        <message id="nav.profile">
            <source>nav.profile</source>
            <translation>Профиль</translation>
        </message>
        <message id="nav.qavmirim">
            <source>nav.qavmirim</source>
            <translation>Кавмирим</translation>
        </message>
        <message id="nav.saved">
            <source>nav.saved</source>
            <translation>Сохранённые</translation>
        </message>
        <message id="nav.shop">
            <source>nav.shop</source>
            <translation>Магазин</translation>
        </message>
        <message id="new_password.title">
            <source>new_password.title</source>
            <translation>Новый пароль</translation>
        </message>
        <message id="payments.date">
            <source>payments.date</source>
            <translation>Дата</translation>
        </message>
        <message id="payments.id">
            <source>payments.id</source>
            <translation>Номер заказа</translation>
        </message>
        <message id="payments.load_failed">
            <source>payments.load_failed</source>
            <translation>Не удалось загрузить историю заказов</translation>
        </message>
        <message id="payments.login">
            <source>payments.login</source>
            <translation>Войдите, чтобы увидеть историю заказов</translation>
        </message>
        <message id="payments.no_item">
            <source>payments.no_item</source>
            <translation>Заказов пока нет</translation>
        </message>
        <message id="payments.price">
            <source>payments.price</source>
            <translation>Сумма</translation>
        </message>
        <message id="payments.title">
            <source>payments.title</source>
            <translation>История заказов</translation>
        </message>
        <message id="payments.tizim">
            <source>payments.tizim</source>
            <translation>Платёжная система</translation>
        </message>
        <message id="player.back10">
            <source>player.back10</source>
            <translation>Назад на 10 секунд</translation>
        </message>
        <message id="player.cancel_download">
            <source>player.cancel_download</source>
            <translation>Отменить загрузку</translation>
        </message>
        <message id="player.car">
            <source>player.car</source>
            <translation>Режим для автомобиля</translation>
        </message>
        <message id="player.chapters">
            <source>player.chapters</source>
            <translation>Главы</translation>
        </message>
        <message id="player.chapters_failed">
            <source>player.chapters_failed</source>
            <translation>Не удалось загрузить список глав</translation>
        </message>
        <message id="player.close">
            <source>player.close</source>
            <translation>Закрыть плеер</translation>
        </message>
        <message id="player.current_chapter">
            <source>player.current_chapter</source>
            <translation>Текущая глава</translation>
        </message>
        <message id="player.download_all">
            <source>player.download_all</source>
            <translation>Скачать все</translation>
        </message>
        <message id="player.download_chapter">
            <source>player.download_chapter</source>
            <translation>Скачать главу</translation>
        </message>
        <message id="player.download_failed">
            <source>player.download_failed</source>
            <translation>Не удалось скачать главу</translation>
        </message>
        <message id="player.forward10">
            <source>player.forward10</source>
            <translation>Вперёд на 10 секунд</translation>
        </message>
        <message id="player.loop_all">
            <source>player.loop_all</source>
            <translation>Повторять все</translation>
        </message>
        <message id="player.loop_one">
            <source>player.loop_one</source>
            <translation>Повторять главу</translation>
        </message>
        <message id="player.minute15">
            <source>player.minute15</source>
            <translation>Через 15 минут</translation>
        </message>
        <message id="player.minute30">
            <source>player.minute30</source>
            <translation>Через 30 минут</translation>
        </message>
        <message id="player.minute45">
            <source>player.minute45</source>
            <translation>Через 45 минут</translation>
        </message>
        <message id="player.minute60">
            <source>player.minute60</source>
            <translation>Через 60 минут</translation>
        </message>
        <message id="player.next">
            <source>player.next</source>
            <translation>Следующая глава</translation>
        </message>
        <message id="player.no_audio_output">
            <source>player.no_audio_output</source>
            <translation>Нет устройства вывода звука: глава воспроизводится без звука</translation>
        </message>
        <message id="player.one_item">
            <source>player.one_item</source>
            <translation>Одна глава</translation>
        </message>
        <message id="player.open">
            <source>player.open</source>
            <translation>Открыть плеер</translation>
        </message>
        <message id="player.play_failed">
            <source>player.play_failed</source>
            <translation>Не удалось воспроизвести главу</translation>
        </message>
        <message id="player.play_pause">
            <source>player.play_pause</source>
            <translation>Воспроизвести / пауза</translation>
        </message>
        <message id="player.previous">
            <source>player.previous</source>
            <translation>Предыдущая глава</translation>
        </message>
        <message id="player.section">
            <source>player.section</source>
            <translation>Главы</translation>
        </message>
        <message id="player.seek">
            <source>player.seek</source>
            <translation>Позиция в главе</translation>
        </message>
        <message id="player.sp_simple">
            <source>player.sp_simple</source>
            <translation>Обычная</translation>
        </message>
        <message id="player.speed">
            <source>player.speed</source>
            <translation>Скорость воспроизведения</translation>
        </message>
        <message id="player.stop_all">
            <source>player.stop_all</source>
            <translation>Остановить загрузку</translation>
        </message>
        <message id="player.timer">
            <source>player.timer</source>
            <translation>Повтор и таймер сна</translation>
        </message>
        <message id="player.volume">
            <source>player.volume</source>
            <translation>Громкость</translation>
        </message>
        <message id="profile.about">
            <source>profile.about</source>
            <translation>О приложении</translation>
        </message>
        <message id="profile.account">
            <source>profile.account</source>
            <translation>Аккаунт</translation>
        </message>
        <message id="profile.authors">
            <source>profile.authors</source>
            <translation>Авторы</translation>
        </message>
        <message id="profile.change_username">
            <source>profile.change_username</source>
            <translation>Изменить логин</translation>
        </message>
        <message id="profile.contact">
            <source>profile.contact</source>
            <translation>Связаться с нами</translation>
        </message>
        <message id="profile.current_login">
            <source>profile.current_login</source>
            <translation>Текущий логин</translation>
        </message>
        <message id="profile.delete_account">
            <source>profile.delete_account</source>
            <translation>Удалить аккаунт</translation>
        </message>
        <message id="profile.discount">
            <source>profile.discount</source>
            <translation>Скидки</translation>
        </message>
        <message id="profile.do_you_want_delete_account">
            <source>profile.do_you_want_delete_account</source>
            <translation>Вы хотите удалить аккаунт? Будет отправлен код подтверждения.</translation>
        </message>
        <message id="profile.do_you_want_logout">
            <source>profile.do_you_want_logout</source>
            <translation>Вы хотите выйти из аккаунта?</translation>
        </message>
        <message id="profile.doyouwantdelete">
            <source>profile.doyouwantdelete</source>
            <translation>Удалить аккаунт?</translation>
        </message>
        <message id="profile.language">
            <source>profile.language</source>
            <translation>Язык приложения</translation>
        </message>
        <message id="profile.login_or_register">
            <source>profile.login_or_register</source>
            <translation>Войти или зарегистрироваться</translation>
        </message>
        <message id="profile.logout">
            <source>profile.logout</source>
            <translation>Выйти</translation>
        </message>
        <message id="profile.no">
            <source>profile.no</source>
            <translation>Нет</translation>
        </message>
        <message id="profile.ourapps">
            <source>profile.ourapps</source>
            <translation>Наши приложения</translation>
        </message>
        <message id="profile.payments">
            <source>profile.payments</source>
            <translation>История платежей</translation>
        </message>
        <message id="profile.readed">
            <source>profile.readed</source>
            <translation>Прочитанные</translation>
        </message>
        <message id="profile.theme">
            <source>profile.theme</source>
            <translation>Дневной / ночной режим</translation>
        </message>
        <message id="profile.yes">
            <source>profile.yes</source>
            <translation>Да</translation>
        </message>
        <message id="profile.you_are_not_logged_in">
            <source>profile.you_are_not_logged_in</source>
            <translation>Вы ещё не вошли в аккаунт</translation>
        </message>
        <message id="qavmirim.about_qavmirim">
            <source>qavmirim.about_qavmirim</source>
            <translation>О Кавмириме</translation>
        </message>
        <message id="qavmirim.all_books">
            <source>qavmirim.all_books</source>
            <translation>Все книги</translation>
        </message>
        <message id="qavmirim.app_audio">
            <source>qavmirim.app_audio</source>
            <translation>Приложение аудиокниг</translation>
        </message>
        <message id="qavmirim.app_kids">
            <source>qavmirim.app_kids</source>
            <translation>Приложение детских книг</translation>
        </message>
        <message id="qavmirim.audiobooks">
            <source>qavmirim.audiobooks</source>
            <translation>Аудиокниги</translation>
        </message>
        <message id="qavmirim.back">
            <source>qavmirim.back</source>
            <translation>Назад</translation>
        </message>
        <message id="qavmirim.batafsil">
            <source>qavmirim.batafsil</source>
            <translation>Подробнее</translation>
        </message>
        <message id="qavmirim.books">
            <source>qavmirim.books</source>
            <translation>Книги</translation>
        </message>
        <message id="qavmirim.link_failed">
            <source>qavmirim.link_failed</source>
            <translation>Не удалось открыть страницу</translation>
        </message>
        <message id="qavmirim.malumot">
            <source>qavmirim.malumot</source>
            <translation>Устоз посвятил всю жизнь науке и обучению. Он написал более ста книг, в которых простым языком говорит о нравственности, семье, истории и воспитании. Его беседы можно слушать как аудиокниги, а книги читать по шестиэтапному плану чтения.</translation>
        </message>
        <message id="qavmirim.name">
            <source>qavmirim.name</source>
            <translation>Устоз Кавмирим</translation>
        </message>
        <message id="qavmirim.next">
            <source>qavmirim.next</source>
            <translation>Продолжить</translation>
        </message>
        <message id="qavmirim.not_read_mark">
            <source>qavmirim.not_read_mark</source>
            <translation>не прочитано</translation>
        </message>
        <message id="qavmirim.only_qavmir">
            <source>qavmirim.only_qavmir</source>
            <translation>Только книги Кавмирим</translation>
        </message>
        <message id="qavmirim.qavmir_text_books">
            <source>qavmirim.qavmir_text_books</source>
            <translation>Какие книги показывать в списках?</translation>
        </message>
        <message id="qavmirim.qisqacha">
            <source>qavmirim.qisqacha</source>
            <translation>Краткие сведения</translation>
        </message>
        <message id="qavmirim.read_mark">
            <source>qavmirim.read_mark</source>
            <translation>прочитано</translation>
        </message>
        <message id="qavmirim.reading_system">
            <source>qavmirim.reading_system</source>
            <translation>План чтения</translation>
        </message>
        <message id="qavmirim.texts">
            <source>qavmirim.texts</source>
            <translation>Тексты о Кавмирим</translation>
        </message>
        <message id="qavmirim.texts_empty">
            <source>qavmirim.texts_empty</source>
            <translation>Текстов пока нет</translation>
        </message>
        <message id="qavmirim.texts_failed">
            <source>qavmirim.texts_failed</source>
            <translation>Не удалось прочитать тексты</translation>
        </message>
        <message id="read_system.erkin">
            <source>read_system.erkin</source>
            <translation>Свободное чтение</translation>
        </message>
        <message id="read_system.fifth">
            <source>read_system.fifth</source>
            <translation>Пятый этап</translation>
        </message>
        <message id="read_system.first">
            <source>read_system.first</source>
            <translation>Первый этап</translation>
        </message>
        <message id="read_system.forth">
            <source>read_system.forth</source>
            <translation>Четвёртый этап</translation>
        </message>
        <message id="read_system.second">
            <source>read_system.second</source>
            <translation>Второй этап</translation>
        </message>
        <message id="read_system.third">
            <source>read_system.third</source>
            <translation>Третий этап</translation>
        </message>
        <message id="reader.bookmark">
            <source>reader.bookmark</source>
            <translation>Закладки</translation>
        </message>
        <message id="reader.bookmark_failed">
            <source>reader.bookmark_failed</source>
            <translation>Не удалось изменить закладку</translation>
        </message>
        <message id="reader.bookmark_page">
            <source>reader.bookmark_page</source>
            <translation>Закладка на странице</translation>
        </message>
        <message id="reader.color">
            <source>reader.color</source>
            <translation>Цвет страницы</translation>
        </message>
        <message id="reader.color_dark">
            <source>reader.color_dark</source>
            <translation>Тёмная страница</translation>
        </message>
        <message id="reader.color_light">
            <source>reader.color_light</source>
            <translation>Светлая страница</translation>
        </message>
        <message id="reader.color_sepia">
            <source>reader.color_sepia</source>
            <translation>Сепия</translation>
        </message>
        <message id="reader.delete_bookmark">
            <source>reader.delete_bookmark</source>
            <translation>Удалить закладку</translation>
        </message>
        <message id="reader.mark_failed">
            <source>reader.mark_failed</source>
            <translation>Не удалось сохранить отметку</translation>
        </message>
        <message id="reader.marked_as_read">
            <source>reader.marked_as_read</source>
            <translation>Книга отмечена как прочитанная</translation>
        </message>
        <message id="reader.no">
            <source>reader.no</source>
            <translation>Нет</translation>
        </message>
        <message id="reader.not_found">
            <source>reader.not_found</source>
            <translation>Прочитанных книг нет</translation>
        </message>
        <message id="reader.open_failed">
            <source>reader.open_failed</source>
            <translation>Не удалось открыть книгу. Удалите её и скачайте заново.</translation>
        </message>
        <message id="reader.page_number">
            <source>reader.page_number</source>
            <translation>Страница</translation>
        </message>
        <message id="reader.readed">
            <source>reader.readed</source>
            <translation>Отметить книгу как прочитанную?</translation>
        </message>
        <message id="reader.sections">
            <source>reader.sections</source>
            <translation>Оглавление</translation>
        </message>
        <message id="reader.settings">
            <source>reader.settings</source>
            <translation>Настройки чтения</translation>
        </message>
        <message id="reader.side_panel">
            <source>reader.side_panel</source>
            <translation>Боковая панель</translation>
        </message>
        <message id="reader.text">
            <source>reader.text</source>
            <translation>Размер текста</translation>
        </message>
        <message id="reader.toolbar">
            <source>reader.toolbar</source>
            <translation>Панель чтения</translation>
        </message>
        <message id="reader.yes">
            <source>reader.yes</source>
            <translation>Да</translation>
        </message>
        <message id="reg.about_profile">
            <source>reg.about_profile</source>
            <translation>Регистрируясь, вы соглашаетесь с условиями использования.</translation>
        </message>
        <message id="reg.back">
            <source>reg.back</source>
            <translation>Назад</translation>
        </message>
        <message id="reg.city_txt">
            <source>reg.city_txt</source>
            <translation>Город</translation>
        </message>
        <message id="reg.enter_email_code">
            <source>reg.enter_email_code</source>
            <translation>Введите код, отправленный на вашу почту</translation>
        </message>
        <message id="reg.enter_email_phone">
            <source>reg.enter_email_phone</source>
            <translation>Пожалуйста, введите e-mail или номер телефона</translation>
        </message>
        <message id="reg.enter_first">
            <source>reg.enter_first</source>
            <translation>Введите имя (не менее 3 букв)</translation>
        </message>
        <message id="reg.enter_last">
            <source>reg.enter_last</source>
            <translation>Введите фамилию (не менее 3 букв)</translation>
        </message>
        <message id="reg.enter_password">
            <source>reg.enter_password</source>
            <translation>Пароль должен быть не короче 6 символов</translation>
        </message>
        <message id="reg.enter_sms_code">
            <source>reg.enter_sms_code</source>
            <translation>Введите код из SMS</translation>
        </message>
        <message id="reg.first_name">
            <source>reg.first_name</source>
            <translation>Имя</translation>
        </message>
        <message id="reg.invalid_pass">
            <source>reg.invalid_pass</source>
            <translation>Пароли не совпадают</translation>
        </message>
        <message id="reg.last_name">
            <source>reg.last_name</source>
            <translation>Фамилия</translation>
        </message>
        <message id="reg.lg_txt">
            <source>reg.lg_txt</source>
            <translation>Эл. почта или номер телефона</translation>
        </message>
        <message id="reg.phone">
            <source>reg.phone</source>
            <translation>Номер телефона</translation>
        </message>
        <message id="reg.ps_txt">
            <source>reg.ps_txt</source>
            <translation>Пароль</translation>
        </message>
        <message id="reg.pscon_txt">
            <source>reg.pscon_txt</source>
            <translation>Повторите пароль</translation>
        </message>
        <message id="reg.reg">
            <source>reg.reg</source>
            <translation>Регистрация</translation>
        </message>
        <message id="reg.reg_btn">
            <source>reg.reg_btn</source>
            <translation>Продолжить</translation>
        </message>
        <message id="reg.terms_desktop">
            <source>reg.terms_desktop</source>
            <translation>Условия использования</translation>
        </message>
        <message id="search.clear">
            <source>search.clear</source>
            <translation>Очистить</translation>
        </message>
        <message id="search.failed">
            <source>search.failed</source>
            <translation>Не удалось прочитать список</translation>
        </message>
        <message id="search.not_found">
            <source>search.not_found</source>
            <translation>Ничего не найдено</translation>
        </message>
        <message id="search.title">
            <source>search.title</source>
            <translation>Поиск</translation>
        </message>
        <message id="shop.all">
            <source>shop.all</source>
            <translation>Все</translation>
        </message>
        <message id="shop.audiobooks">
            <source>shop.audiobooks</source>
            <translation>Аудиокниги</translation>
        </message>
        <message id="shop.books">
            <source>shop.books</source>
            <translation>Книги</translation>
        </message>
        <message id="shop.buyed_all_audiobooks">
            <source>shop.buyed_all_audiobooks</source>
            <translation>Вы купили все аудиокниги</translation>
        </message>
        <message id="shop.buyed_all_books">
            <source>shop.buyed_all_books</source>
            <translation>Вы купили все книги</translation>
        </message>
        <message id="shop.qva_all">
            <source>shop.qva_all</source>
            <translation>Аудиокниги серии «Қоравел»</translation>
        </message>
        <message id="shop.qvb_all">
            <source>shop.qvb_all</source>
            <translation>Книги серии «Қоравел»</translation>
        </message>
        <message id="sort.name">
            <source>sort.name</source>
            <translation>По названию</translation>
        </message>
        <message id="sort.priced">
            <source>sort.priced</source>
            <translation>По цене</translation>
        </message>
        <message id="sort.time">
            <source>sort.time</source>
            <translation>По дате</translation>
        </message>
        <message id="toast.badRequest">
            <source>toast.badRequest</source>
            <translation>Неверный запрос</translation>
        </message>
        <message id="toast.browser_not_opened">
            <source>toast.browser_not_opened</source>
            <translation>Не удалось открыть в браузере адрес:</translation>
        </message>
        <message id="toast.deviceNotFound">
            <source>toast.deviceNotFound</source>
            <translation>Устройство не найдено</translation>
        </message>
        <message id="toast.download_disk_full">
            <source>toast.download_disk_full</source>
            <translation>На диске нет места: загрузка не выполнена</translation>
        </message>
        <message id="toast.download_failed">
            <source>toast.download_failed</source>
            <translation>Не удалось загрузить</translation>
        </message>
        <message id="toast.emptyField">
            <source>toast.emptyField</source>
            <translation>Заполните все поля</translation>
        </message>
        <message id="toast.invalidUsername">
            <source>toast.invalidUsername</source>
            <translation>Логин введён неверно</translation>
        </message>
        <message id="toast.library_reset">
            <source>toast.library_reset</source>
            <translation>Файл библиотеки был повреждён и создан заново.</translation>
        </message>
        <message id="toast.mediaNotFound">
            <source>toast.mediaNotFound</source>
            <translation>Книга не найдена</translation>
        </message>
        <message id="toast.no_internet">
            <source>toast.no_internet</source>
            <translation>Нет подключения к интернету</translation>
        </message>
        <message id="toast.opened_not_stored">
            <source>toast.opened_not_stored</source>
            <translation>Открыто, но отметка об этом не сохранена</translation>
        </message>
        <message id="toast.remove_failed">
            <source>toast.remove_failed</source>
            <translation>Не удалось удалить файлы</translation>
        </message>
        <message id="toast.saved_not_stored">
            <source>toast.saved_not_stored</source>
            <translation>Не удалось обновить сохранённые</translation>
        </message>
        <message id="toast.serverError">
            <source>toast.serverError</source>
            <translation>Ошибка на сервере</translation>
        </message>
        <message id="toast.settings_not_saved">
            <source>toast.settings_not_saved</source>
            <translation>Настройки не сохранены</translation>
        </message>
        <message id="toast.settings_not_saved_disk_full">
            <source>toast.settings_not_saved_disk_full</source>
            <translation>На диске нет места: настройки не сохранены</translation>
        </message>
        <message id="toast.signin_not_saved">
            <source>toast.signin_not_saved</source>
            <translation>Не удалось сохранить вход</translation>
        </message>
        <message id="toast.signout_not_saved">
            <source>toast.signout_not_saved</source>
            <translation>Выход из аккаунта не сохранён: попробуйте ещё раз</translation>
        </message>
        <message id="toast.tempUserNotFound">
            <source>toast.tempUserNotFound</source>
            <translation>Срок подтверждения истёк. Зарегистрируйтесь заново</translation>
        </message>
        <message id="toast.tooManyRequest">
            <source>toast.tooManyRequest</source>
            <translation>Слишком много попыток. Повторите позже</translation>
        </message>
        <message id="toast.unauthorized">
            <source>toast.unauthorized</source>
            <translation>Неверный логин или пароль</translation>
        </message>
        <message id="toast.userMediaExists">
            <source>toast.userMediaExists</source>
            <translation>Эта книга у вас уже есть</translation>
        </message>
        <message id="toast.user_exists">
            <source>toast.user_exists</source>
            <translation>Такой пользователь уже существует</translation>
        </message>
        <message id="toast.wrong_confirmation_code">
            <source>toast.wrong_confirmation_code</source>
            <translation>Неверный код подтверждения</translation>
        </message>
        <message id="toast.wrong_user">
            <source>toast.wrong_user</source>
            <translation>Пользователь не найден</translation>
        </message>
        <message id="toolbar.language">
            <source>toolbar.language</source>
            <translation>Язык</translation>
        </message>
        <message id="toolbar.theme">
            <source>toolbar.theme</source>
            <translation>Светлая или тёмная тема</translation>
        </message>
    </context>
</TS>
