<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
    <context>
        <name>zelvo</name>
        <message id="common.cancel">
            <source>common.cancel</source>
            <translation>Отмена</translation>
        </message>
        <message id="common.close">
            <source>common.close</source>
            <translation>Закрыть</translation>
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
        <message id="incorrectPassword">
            <source>incorrectPassword</source>
            <translation>Неверный пароль</translation>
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
        <message id="player.one_item">
            <source>player.one_item</source>
            <translation>Одна глава</translation>
        </message>
        <message id="player.sp_simple">
            <source>player.sp_simple</source>
            <translation>Обычная</translation>
        </message>
        <message id="qavmirim.audiobooks">
            <source>qavmirim.audiobooks</source>
            <translation>Аудиокниги</translation>
        </message>
        <message id="qavmirim.books">
            <source>qavmirim.books</source>
            <translation>Книги</translation>
        </message>
        <message id="shop.audiobooks">
            <source>shop.audiobooks</source>
            <translation>Аудиокниги</translation>
        </message>
        <message id="shop.books">
            <source>shop.books</source>
            <translation>Книги</translation>
        </message>
        <message id="shop.qva_all">
            <source>shop.qva_all</source>
            <translation>Аудиокниги серии «Қоравел»</translation>
        </message>
        <message id="shop.qvb_all">
            <source>shop.qvb_all</source>
            <translation>Книги серии «Қоравел»</translation>
        </message>
        <message id="toast.badRequest">
            <source>toast.badRequest</source>
            <translation>Неверный запрос</translation>
        </message>
        <message id="toast.deviceNotFound">
            <source>toast.deviceNotFound</source>
            <translation>Устройство не найдено</translation>
        </message>
        <message id="toast.emptyField">
            <source>toast.emptyField</source>
            <translation>Заполните все поля</translation>
        </message>
        <message id="toast.invalidUsername">
            <source>toast.invalidUsername</source>
            <translation>Логин введён неверно</translation>
        </message>
        <message id="toast.mediaNotFound">
            <source>toast.mediaNotFound</source>
            <translation>Книга не найдена</translation>
        </message>
        <message id="toast.no_internet">
            <source>toast.no_internet</source>
            <translation>Нет подключения к интернету</translation>
        </message>
        <message id="toast.serverError">
            <source>toast.serverError</source>
            <translation>Ошибка на сервере</translation>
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
    </context>
</TS>
