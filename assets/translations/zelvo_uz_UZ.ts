<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uz_UZ">
    <context>
        <name>zelvo</name>
        <message id="common.cancel">
            <source>common.cancel</source>
            <translation>Бекор қилиш</translation>
        </message>
        <message id="common.close">
            <source>common.close</source>
            <translation>Ёпиш</translation>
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
        <message id="incorrectPassword">
            <source>incorrectPassword</source>
            <translation>Парол нотўғри</translation>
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
        <message id="player.one_item">
            <source>player.one_item</source>
            <translation>Битта боб</translation>
        </message>
        <message id="player.sp_simple">
            <source>player.sp_simple</source>
            <translation>Оддий</translation>
        </message>
        <message id="qavmirim.audiobooks">
            <source>qavmirim.audiobooks</source>
            <translation>Аудиокитоблар</translation>
        </message>
        <message id="qavmirim.books">
            <source>qavmirim.books</source>
            <translation>Китоблар</translation>
        </message>
        <message id="shop.audiobooks">
            <source>shop.audiobooks</source>
            <translation>Аудиокитоблар</translation>
        </message>
        <message id="shop.books">
            <source>shop.books</source>
            <translation>Китоблар</translation>
        </message>
        <message id="shop.qva_all">
            <source>shop.qva_all</source>
            <translation>«Қоравел» туркуми аудиокитоблари</translation>
        </message>
        <message id="shop.qvb_all">
            <source>shop.qvb_all</source>
            <translation>«Қоравел» туркуми китоблари</translation>
        </message>
        <message id="toast.badRequest">
            <source>toast.badRequest</source>
            <translation>Сўров нотўғри</translation>
        </message>
        <message id="toast.deviceNotFound">
            <source>toast.deviceNotFound</source>
            <translation>Қурилма топилмади</translation>
        </message>
        <message id="toast.emptyField">
            <source>toast.emptyField</source>
            <translation>Барча майдонларни тўлдиринг</translation>
        </message>
        <message id="toast.invalidUsername">
            <source>toast.invalidUsername</source>
            <translation>Логин нотўғри киритилган</translation>
        </message>
        <message id="toast.mediaNotFound">
            <source>toast.mediaNotFound</source>
            <translation>Китоб топилмади</translation>
        </message>
        <message id="toast.no_internet">
            <source>toast.no_internet</source>
            <translation>Интернет алоқаси йўқ</translation>
        </message>
        <message id="toast.serverError">
            <source>toast.serverError</source>
            <translation>Серверда хатолик юз берди</translation>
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
    </context>
</TS>
