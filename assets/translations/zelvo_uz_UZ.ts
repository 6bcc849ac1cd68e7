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
        <message id="toast.library_reset">
            <source>toast.library_reset</source>
            <translation>Кутубхона файли шикастланган эди ва қайтадан яратилди.</translation>
        </message>
    </context>
</TS>
